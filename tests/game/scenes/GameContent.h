#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/progress/FreshGameManager.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "game/GameComponents.h"

namespace game::testing {

// The game's own content folder, read as the game reads it (every game component registered,
// the catalogue loaded, the build list from scenes/build.json), and a world that touches nothing
// outside the process. Background loads take the same frames on every run.
class GameContent : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  GameContent() {
    RegisterGameComponents(content.components());
    EXPECT_TRUE(content.LoadCatalog());
    content.clips().AddDescribedSounds(content.root() / "sounds");
    EXPECT_TRUE(scenes.ConfigureFromContent(content));
    scenes.SetRepeatable(true);
  }

  // Steps until the active scene is `sceneName`, at most `maxFrames` frames; false if it never was.
  bool StepUntilScene(const std::string& sceneName, int maxFrames = 600) {
    for (int frame = 0; frame < maxFrames && world.activeSceneName() != sceneName; ++frame) world.Step(kFrame);
    return world.activeSceneName() == sceneName;
  }

  const std::vector<std::string>& opened() {
    return dynamic_cast<engine::RecordingUrlOpener&>(world.urlOpener()).opened();
  }

  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  FreshGameManager progress{world};
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
};

}  // namespace game::testing
