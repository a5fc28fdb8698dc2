#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/HeadlessOptions.h"
#include "engine/Platform.h"
#include "engine/core/World.h"
#include "engine/Platform.h"
#include "engine/loading/ContentLibrary.h"

namespace app {

// Where a run keeps the player's data and which seed it plays with, settled before the world is
// made: the data folder of --data-dir (or its defaults), with the log file opened in it.
struct RunStart {
  std::filesystem::path dataFolder;
  std::uint64_t seed = 0;
};

// Resolves the data folder, opens the log file there, picks the seed (--seed, else the clock) and
// logs "<mode> run, seed N".
RunStart BeginRun(const HeadlessOptions& options, std::string_view mode);

// The start-up that the headless and the window modes share: the content library and the world,
// the progress object connected to it, the game's services configured, the game's components
// registered, the catalogue (catalog.json and the clip lengths of content/sounds) read and the
// scene manager set up from the build list, then the first scene asked for.
class GameSession {
 public:
  GameSession(const HeadlessOptions& options, engine::Platform platform);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Everything up to the first scene. `repeatable` (headless runs) makes the SDKs answer by the
  // next frame and background loads wait for their file. False, with a log line naming the
  // content folder, when the content cannot start the game.
  bool Prepare(const std::filesystem::path& dataFolder, bool repeatable);
  // Asks for the first scene: --scene-file, else --scene, else build position 0. It joins at the
  // end of the next frame. False, with a log line, when there is no such scene.
  bool LoadFirstScene();
  // Prepare, then LoadFirstScene.
  bool Start(const std::filesystem::path& dataFolder, bool repeatable);

  engine::World& world() { return world_; }
  engine::ContentLibrary& content() { return content_; }

 private:
  HeadlessOptions options_;
  // Before the world: its scene manager reads the content until the end.
  engine::ContentLibrary content_;
  engine::World world_;
};

}  // namespace app
