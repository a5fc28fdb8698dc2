/*
 * Brings a run up to its first scene. The data folder, log file and seed are settled first; the
 * session then ties content and world together and asks the scene manager for a scene. Preparation
 * has to come before that request, because it registers the components and configures the scene
 * manager. A failure in either step is logged and returned as false.
 */
#include "app/GameSession.h"

#include <chrono>
#include <string>
#include <utility>

#include "app/HeadlessRun.h"
#include "app/Platform.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "game/GameComponents.h"
#include "game/progress/GameManager.h"
#include "game/services/Services.h"

namespace app {
namespace {

std::uint64_t SeedFromClock() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void OpenLogFile(const std::filesystem::path& dataFolder) {
  // An empty folder means that nothing is kept on disk, so no log file is opened. A file that
  // cannot be written costs a warning and the run goes on.
  if (!dataFolder.empty() && !engine::log::SetFile(dataFolder / "redoubt.log")) {
    engine::log::Warning("cannot write the log file in " + dataFolder.string());
  }
}

// Without a build list only a scene file can start the game; a build list that is there must be sound.
bool ConfigureScenes(engine::SceneManager& scenes, engine::ContentLibrary& content, bool startsFromFile) {
  if (startsFromFile && !std::filesystem::exists(content.root() / "scenes" / "build.json")) {
    scenes.Configure(content, {});
    return true;
  }
  return scenes.ConfigureFromContent(content);
}

}  // namespace

RunStart BeginRun(const HeadlessOptions& options, std::string_view mode) {
  // The folder is resolved before the log file is opened in it, and the seed is logged after that,
  // so that the file holds the number needed to repeat the run with --seed.
  RunStart start{ResolveDataFolder(options.dataDir), options.seed.value_or(SeedFromClock())};
  OpenLogFile(start.dataFolder);
  engine::log::Info(std::string(mode) + " run, seed " + std::to_string(start.seed));
  return start;
}

GameSession::GameSession(const HeadlessOptions& options, engine::Platform platform)
    : options_(options), content_(options.contentDir.value_or(DefaultContentDir())), world_(std::move(platform)) {}

bool GameSession::Prepare(const std::filesystem::path& dataFolder, bool repeatable) {
  game::GameManager::Connect(world_);
  game::Services::Setup services;
  services.dataFolder = dataFolder;
  services.repeatable = repeatable;
  world_.Subsystem<game::Services>().Configure(std::move(services));
  game::RegisterGameComponents(content_.components());
  engine::SceneManager& scenes = world_.Subsystem<engine::SceneManager>();
  scenes.SetRepeatable(repeatable);
  const bool catalogRead = content_.LoadCatalog();
  // Sounds are added only to a catalogue that was read. When it was not, the check below stops
  // before the scenes are configured.
  if (catalogRead) content_.clips().AddDescribedSounds(content_.root() / "sounds");
  if (!catalogRead || !ConfigureScenes(scenes, content_, options_.sceneFile.has_value())) {
    engine::log::Error("the game cannot start from the content in " + content_.root().string());
    return false;
  }
  return true;
}

bool GameSession::LoadFirstScene() {
  engine::SceneManager& scenes = world_.Subsystem<engine::SceneManager>();
  // The line above this one (from the scene manager) says why; this one says what could not start.
  if (options_.sceneFile) {
    // The scene takes its name from the file without folder or extension: levels/Test.json is
    // loaded as "Test". A scene file wins when --scene is given too.
    if (scenes.LoadSceneFile(*options_.sceneFile, options_.sceneFile->stem().string())) return true;
    engine::log::Error("the game cannot start from the scene file " + options_.sceneFile->string());
  } else if (options_.scene) {
    if (scenes.LoadScene(*options_.scene)) return true;
    engine::log::Error("the game cannot start from the scene \"" + *options_.scene + "\"");
  } else {
    if (scenes.LoadScene(0)) return true;
    engine::log::Error("the game cannot start from the content in " + content_.root().string());
  }
  return false;
}

bool GameSession::Start(const std::filesystem::path& dataFolder, bool repeatable) {
  // The && keeps a failed preparation from going on to load a scene.
  return Prepare(dataFolder, repeatable) && LoadFirstScene();
}

}  // namespace app
