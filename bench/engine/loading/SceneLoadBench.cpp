// Parsing and building scenes: a synchronous load of a 2,000-object scene (the largest a level
// is expected to reach), and the longest frame while the same scene loads in the background.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"

namespace {

// A HUD-like scene: 2,000 objects in groups under 20 panels, each with a rect transform and a
// widget with a few fields, as the menu and level scenes are made.
std::string LargeScene(int objects) {
  std::string text = R"({"objects": [)";
  const int perPanel = objects / 20;
  for (int panel = 0; panel < 20; ++panel) {
    text += std::string(panel ? "," : "") + R"({"name": "Panel)" + std::to_string(panel) + R"(", "children": [)";
    for (int i = 0; i < perPanel - 1; ++i) {
      text += std::string(i ? "," : "") + R"({"name": "Item)" + std::to_string(i) +
              R"(", "transform": {"position": [1, 2, 3]}, "components": [)" +
              R"({"type": "RectTransform", "anchoredPosition": [10, 20], "sizeDelta": [100, 30]},)" +
              R"({"type": "Text", "text": "label", "color": [1, 1, 1, 1], "fontSize": 24}]})";
    }
    text += "]}";
  }
  return text + "]}";
}

struct LargeSceneFolder {
  LargeSceneFolder() {
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Large.json") << LargeScene(2000);
    std::ofstream(root / "scenes" / "Empty.json") << R"({"objects": []})";
    std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["Empty", "Large"]})";
  }
  ~LargeSceneFolder() { std::filesystem::remove_all(root); }
  std::filesystem::path root = std::filesystem::temp_directory_path() / "redoubt_scene_bench";
};

void BM_SceneParseAndBuild2000(benchmark::State& state) {
  LargeSceneFolder folder;
  engine::ContentLibrary content(folder.root);
  std::string text;
  engine::SceneError error;
  engine::ReadTextFile(folder.root / "scenes" / "Large.json", text, error);
  for (auto _ : state) {
    engine::SceneJson document;
    engine::ParseJson(text, document, error);
    engine::SceneBuilder builder(content, "Large.json", std::move(document));
    builder.Run();
    auto roots = builder.TakeRoots();
    benchmark::DoNotOptimize(roots.data());
  }
}
BENCHMARK(BM_SceneParseAndBuild2000)->Unit(benchmark::kMillisecond);

// The world's part: adopting the built scene (Awake and OnEnable of 4,000 components) at the end
// of the switching frame.
void BM_SceneSwitchIn2000(benchmark::State& state) {
  LargeSceneFolder folder;
  engine::ContentLibrary content(folder.root);
  std::string text;
  engine::SceneError error;
  engine::ReadTextFile(folder.root / "scenes" / "Large.json", text, error);
  engine::World world;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneJson document;
    engine::ParseJson(text, document, error);
    engine::SceneBuilder builder(content, "Large.json", std::move(document));
    builder.Run();
    world.RequestSceneSwitch("Large", builder.TakeRoots());
    state.ResumeTiming();
    world.Step(1.0 / 60);
  }
}
BENCHMARK(BM_SceneSwitchIn2000)->Unit(benchmark::kMillisecond);

// Every frame of a background load of the large scene, timed one by one, up to and including
// the frame after the switch (which frees the load's parsed document); reports the longest.
void BM_SceneBackgroundLoadLongestFrame(benchmark::State& state) {
  LargeSceneFolder folder;
  engine::ContentLibrary content(folder.root);
  double longest = 0;
  for (auto _ : state) {
    engine::World world;
    auto& scenes = world.Subsystem<engine::SceneManager>();
    scenes.ConfigureFromContent(content);
    auto load = scenes.LoadSceneAsync("Large");
    const auto timedStep = [&] {
      const auto start = std::chrono::steady_clock::now();
      world.Step(1.0 / 60);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    while (!load->isDone() && !load->failed()) timedStep();
    timedStep();
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_SceneBackgroundLoadLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
