// The cost of drawing the showcase scene (soldiers, cover, a barrel, shadows and a HUD with every
// widget kind), a made-up heavy level (scenes/HeavyLevel.json: the mission template's player and
// HUD, about 400 shapes, twelve soldier figures of 15 parts, a sun and a point light, the enemies the
// level spawns) and the game's heaviest level, Level41 (the most shapes and soldiers of the campaign),
// at 1280x720 through SDL's offscreen driver: with Mesa that
// is its software renderer, llvmpipe. Each iteration ends with glFinish, so the time is the frame's
// whole cost; the real time column reads milliseconds per frame. The drawing benchmarks' CPU column
// is the time of every thread of the process, llvmpipe's among them: the frame's work, which
// varies far less than the real time does when other programs share the cores.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "desktop/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneLoad.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "sdl/WindowSession.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

const std::filesystem::path kBenchLevel = std::filesystem::path(REDOUBT_BENCH_SCENES) / "HeavyLevel.json";
const std::filesystem::path kHeaviestLevel = std::filesystem::path(REDOUBT_CONTENT_DIR) / "scenes" / "Level41.json";

void UseOffscreenDriver() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "redoubt-bench-mesa-cache";
  setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 0);
}

sdl::WindowOptions BenchWindow() {
  sdl::WindowOptions options;
  options.vsync = false;
  options.highDpi = false;
  return options;
}

struct Showcase {
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  std::unique_ptr<sdl::WindowSession> session;
};

// Null when no GL context can be made; the benchmark then reports why and skips.
std::unique_ptr<Showcase> OpenShowcase() {
  UseOffscreenDriver();
  auto showcase = std::make_unique<Showcase>();
  showcase->content.LoadCatalog();
  sdl::PictureSet pictures = sdl::PictureSet::Load(showcase->content.root() / "pictures");
  pictures.AddSprites(showcase->content.sprites());
  auto& scenes = showcase->world.Subsystem<engine::SceneManager>();
  scenes.Configure(showcase->content, {});
  if (!scenes.LoadSceneFile(showcase->content.root() / "scenes" / "Showcase.json", "Showcase")) return nullptr;
  showcase->session = sdl::WindowSession::Open(showcase->world, BenchWindow(), {std::move(pictures)});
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
BENCHMARK(ShowcaseFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);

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
BENCHMARK(ShowcaseDraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);

// A level as the game starts it, from its data folder of its own: the objective's Play pressed and
// some seconds played, so that the enemies have come out and the HUD shows play.
class HeavyLevel {
 public:
  // Null when the level does not start (or, with a window, when no GL context can be made).
  static std::unique_ptr<HeavyLevel> Start(const std::filesystem::path& scene, bool window, float worldScale = 1) {
    UseOffscreenDriver();
    std::unique_ptr<HeavyLevel> level(new HeavyLevel(scene));
    if (!level->game_.Prepare(level->dataFolder_, true)) return nullptr;
    if (window) {
      engine::ContentLibrary& content = level->game_.content();
      sdl::PictureSet pictures = sdl::PictureSet::Load(content.root() / "pictures");
      pictures.AddSprites(content.sprites());
      sdl::RendererOptions renderer{std::move(pictures)};
      renderer.worldScale = worldScale;
      level->session_ = sdl::WindowSession::Open(level->world(), BenchWindow(), std::move(renderer));
      if (!level->session_) return nullptr;
    }
    if (!level->game_.LoadFirstScene()) return nullptr;
    for (int i = 0; i < 3; ++i) level->world().Step(kFrameSeconds);
    engine::GameObject* play = level->world().Find("Mission/HUD/Objective/Play");
    engine::Button* button = play ? play->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      engine::log::Error("the level shows no objective with a Play button");
      return nullptr;
    }
    button->Press();
    for (int i = 0; i < kWarmUpFrames; ++i) level->world().Step(kFrameSeconds);
    if (window) glFinish();
    return level;
  }
  ~HeavyLevel() {
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }

  engine::World& world() { return game_.world(); }
  sdl::WindowSession& session() { return *session_; }

 private:
  static constexpr int kWarmUpFrames = 60 * 2;
  static app::HeadlessOptions Options(const std::filesystem::path& scene) {
    app::HeadlessOptions options;
    options.sceneFile = scene;
    options.contentDir = REDOUBT_CONTENT_DIR;
    return options;
  }
  static std::filesystem::path MakeDataFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("redoubt-heavy-level-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
  }
  explicit HeavyLevel(const std::filesystem::path& scene)
      : dataFolder_(MakeDataFolder()), game_(Options(scene), desktop::OpenPlatform(dataFolder_, 1)) {}

  std::filesystem::path dataFolder_;
  app::GameSession game_;
  std::unique_ptr<sdl::WindowSession> session_;
};

// The drawing of a level alone: what the renderer costs a real level, with the world drawn at the
// argument's percentage of the window's width and height.
void HeavyLevelDraw(benchmark::State& state, const std::filesystem::path& scene) {
  const std::unique_ptr<HeavyLevel> level = HeavyLevel::Start(scene, true, static_cast<float>(state.range(0)) / 100);
  if (!level) {
    state.SkipWithError("no OpenGL 3.3 context or the heavy level did not start");
    return;
  }
  const engine::Vector2 size = level->session().window().drawableSize();
  for (auto _ : state) {
    level->session().renderer().Draw(level->world(), static_cast<int>(size.x), static_cast<int>(size.y));
    glFinish();
  }
}
BENCHMARK_CAPTURE(HeavyLevelDraw, Bench, kBenchLevel)
    ->Arg(100)
    ->Arg(75)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(HeavyLevelDraw, Level41, kHeaviestLevel)
    ->Arg(100)
    ->Arg(75)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2.0);

// The heavy level's logic and physics with no window: a frame's step without the drawing, over
// the first twenty seconds of play (a fixed count: left to run for long, the fight ends and the
// steps would measure a finished mission).
void HeavyLevelStep(benchmark::State& state, const std::filesystem::path& scene) {
  const std::unique_ptr<HeavyLevel> level = HeavyLevel::Start(scene, false);
  if (!level) {
    state.SkipWithError("the heavy level did not start");
    return;
  }
  for (auto _ : state) level->world().Step(kFrameSeconds);
}
// A level loaded in the background while the current scene plays on, as a window run does (no
// waiting for the file): each iteration is one whole load, and `longest_frame_ms` the longest frame
// any load took, the one that puts the built scene in place included. The level needs to be in a
// build list, so the content is copied to a folder of its own with the bench level among its scenes.
void HeavyLevelBackgroundLoad(benchmark::State& state, const std::string& sceneName) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("redoubt-heavy-load-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data");
  std::filesystem::copy(REDOUBT_CONTENT_DIR, folder / "content", std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(std::filesystem::path(REDOUBT_BENCH_SCENES) / "HeavyLevel.json",
                             folder / "content" / "scenes" / "HeavyLevel.json");
  app::HeadlessOptions options;
  options.contentDir = folder / "content";
  app::GameSession game(options, desktop::OpenPlatform(folder / "data", 1));
  if (!game.Prepare(folder / "data", false)) {
    state.SkipWithError("the game does not start from the copied content");
    return;
  }
  auto& scenes = game.world().Subsystem<engine::SceneManager>();
  std::vector<std::string> buildList = scenes.buildList();
  buildList.push_back("HeavyLevel");
  scenes.Configure(game.content(), buildList);
  scenes.LoadScene("MainMenu");
  // The menu comes in at the end of the first frame and starts its components in the second: its
  // own first frame, which belongs to no load.
  game.world().Step(kFrameSeconds);
  game.world().Step(kFrameSeconds);

  double longest = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::shared_ptr<engine::SceneLoad> load = scenes.LoadSceneAsync(sceneName);
    while (load && !load->isDone() && !load->failed()) {
      const auto start = std::chrono::steady_clock::now();
      game.world().Step(kFrameSeconds);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      ++frames;
    }
    if (!load || load->failed()) {
      state.SkipWithError("the level did not load");
      break;
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames_per_load"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK_CAPTURE(HeavyLevelBackgroundLoad, Bench, std::string("HeavyLevel"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(HeavyLevelBackgroundLoad, Level41, std::string("Level41"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

BENCHMARK_CAPTURE(HeavyLevelStep, Bench, kBenchLevel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60 * 20)
    ->Repetitions(3);
BENCHMARK_CAPTURE(HeavyLevelStep, Level41, kHeaviestLevel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60 * 20)
    ->Repetitions(3);

}  // namespace
