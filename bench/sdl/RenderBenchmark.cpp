// The cost of drawing the showcase scene (soldiers, cover, a barrel, shadows and a HUD with every
// widget kind) at 1280x720 through SDL's offscreen driver: with Mesa that is its software
// renderer, llvmpipe. Each iteration ends with glFinish, so the time is the frame's whole cost;
// the real time column reads milliseconds per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "sdl/WindowSession.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

struct Showcase {
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  std::unique_ptr<sdl::WindowSession> session;
};

// Null when no GL context can be made; the benchmark then reports why and skips.
std::unique_ptr<Showcase> OpenShowcase() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "redoubt-bench-mesa-cache";
  setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 0);
  auto showcase = std::make_unique<Showcase>();
  showcase->content.LoadCatalog();
  sdl::PictureSet pictures = sdl::PictureSet::Load(showcase->content.root() / "pictures");
  pictures.AddSprites(showcase->content.sprites());
  auto& scenes = showcase->world.Subsystem<engine::SceneManager>();
  scenes.Configure(showcase->content, {});
  if (!scenes.LoadSceneFile(showcase->content.root() / "scenes" / "Showcase.json", "Showcase")) return nullptr;
  sdl::WindowOptions options;
  options.vsync = false;
  options.highDpi = false;
  showcase->session = sdl::WindowSession::Open(showcase->world, options, {std::move(pictures)});
  if (!showcase->session) return nullptr;
  // The first frames join the scene and bake the glyph atlases the HUD needs.
  for (int i = 0; i < 3; ++i) showcase->world.Step(kFrameSeconds);
  glFinish();
  return showcase;
}

// One whole frame: the world's step, the drawing and the swap.
void ShowcaseFrame(benchmark::State& state) {
  const std::unique_ptr<Showcase> showcase = OpenShowcase();
  if (!showcase) {
    state.SkipWithError("no OpenGL 3.3 context or no showcase scene");
    return;
  }
  for (auto _ : state) {
    showcase->world.Step(kFrameSeconds);
    glFinish();
  }
}
BENCHMARK(ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The drawing alone, without the step and the swap.
void ShowcaseDraw(benchmark::State& state) {
  const std::unique_ptr<Showcase> showcase = OpenShowcase();
  if (!showcase) {
    state.SkipWithError("no OpenGL 3.3 context or no showcase scene");
    return;
  }
  const engine::Vector2 size = showcase->session->window().drawableSize();
  for (auto _ : state) {
    showcase->session->renderer().Draw(showcase->world, static_cast<int>(size.x), static_cast<int>(size.y));
    glFinish();
  }
}
BENCHMARK(ShowcaseDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
