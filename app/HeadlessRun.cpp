#include "app/HeadlessRun.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/script/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemClock.h"
#include "engine/scenes/ContentLibrary.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/FrameDriver.h"
#include "game/GameComponents.h"
#include "game/progress/GameManager.h"
#include "game/services/Services.h"

namespace app {
namespace {

std::uint64_t SeedFromClock() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void OpenLogFile(const std::filesystem::path& dataFolder) {
  if (!dataFolder.empty() && !engine::log::SetFile(dataFolder / "redoubt.log")) {
    engine::log::Warning("cannot write the log file in " + dataFolder.string());
  }
}

// A script must be able to set the wall clock and must never start a browser.
engine::Platform ScriptPlatform(engine::Platform platform, engine::ManualClock*& clock) {
  auto manual = std::make_unique<engine::ManualClock>(engine::SystemClock().Now());
  clock = manual.get();
  platform.clock = std::move(manual);
  platform.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
  return platform;
}

// Without a build list only a scene file can start the game; a build list that is there must be sound.
bool ConfigureScenes(engine::SceneManager& scenes, engine::ContentLibrary& content, bool startsFromFile) {
  scenes.SetRepeatable(true);
  if (startsFromFile && !std::filesystem::exists(content.root() / "scenes" / "build.json")) {
    scenes.Configure(content, {});
    return true;
  }
  return scenes.ConfigureFromContent(content);
}

bool LoadFirstScene(engine::SceneManager& scenes, const HeadlessOptions& options) {
  if (options.sceneFile) return scenes.LoadSceneFile(*options.sceneFile, options.sceneFile->stem().string());
  if (options.scene) return scenes.LoadScene(*options.scene);
  return scenes.LoadScene(0);
}

bool StartGame(engine::World& world, engine::ContentLibrary& content, const HeadlessOptions& options,
               const std::filesystem::path& dataFolder) {
  game::GameManager::Connect(world);
  // Headless runs are repeatable: the SDKs answer every request by the next frame.
  game::Services::Setup services;
  services.dataFolder = dataFolder;
  services.repeatable = true;
  world.Subsystem<game::Services>().Configure(std::move(services));
  game::RegisterGameComponents(content.components());
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  if (!content.LoadCatalog() || !ConfigureScenes(scenes, content, options.sceneFile.has_value()) ||
      !LoadFirstScene(scenes, options)) {
    engine::log::Error("the game cannot start from the content in " + content.root().string());
    return false;
  }
  return true;
}

int RunFrames(engine::World& world, const HeadlessOptions& options) {
  engine::FrameDriver driver = engine::FrameDriver::Fixed(options.frameTime);
  const std::int64_t frames = driver.Run(world, options.frames);
  engine::log::Info("headless run ended after " + std::to_string(frames) + " frames");
  return 0;
}

int RunScript(engine::World& world, engine::ManualClock* clock, const engine::LogCapture& log,
              const ScriptRunner& script, const HeadlessOptions& options) {
  ScriptContext context(world, options.frameTime, clock, log);
  // The first scene joins at the end of the first frame; the script starts on it.
  context.RunFrames(1);
  const ScriptOutcome outcome = script.Run(context);
  (outcome.passed ? std::cout : std::cerr) << outcome.report << std::endl;
  engine::log::Info("headless run ended after " + std::to_string(context.framesRun()) + " frames");
  return outcome.passed ? 0 : 1;
}

}  // namespace

std::filesystem::path DefaultContentDir() { return REDOUBT_CONTENT_DIR; }

int RunHeadless(const HeadlessOptions& options) {
  // Made first, so that expect-log sees every line of the run; stderr keeps them too.
  std::optional<engine::LogCapture> log;
  std::optional<ScriptRunner> script;
  if (options.script) {
    log.emplace(false);
    script = ScriptRunner::FromFile(*options.script);
    for (const std::string& error : script->errors()) std::cerr << error << std::endl;
    if (!script->errors().empty()) return 1;
  }

  const std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);
  OpenLogFile(dataFolder);
  const std::uint64_t seed = options.seed.value_or(SeedFromClock());
  engine::log::Info("headless run, seed " + std::to_string(seed));
  engine::ManualClock* clock = nullptr;
  engine::Platform platform = engine::Platform::Desktop(dataFolder, seed);
  if (script) platform = ScriptPlatform(std::move(platform), clock);

  // The content outlives the world, whose scene manager reads it until the end.
  engine::ContentLibrary content(options.contentDir.value_or(DefaultContentDir()));
  engine::World world(std::move(platform));
  if (!StartGame(world, content, options, dataFolder)) return 1;
  const int exitCode = script ? RunScript(world, clock, *log, *script, options) : RunFrames(world, options);
  world.prefs().Save();
  return exitCode;
}

}  // namespace app
