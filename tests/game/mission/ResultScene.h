#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/mission/GamePlayHandler.h"
#include "game/mission/MissionResult.h"
#include "game/progress/GameManager.h"
#include "game/services/FirebaseHandler.h"
#include "game/services/Services.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "tests/game/mission/MissionScene.h"
#include "tests/game/progress/FreshGameManager.h"
#include "tests/game/services/ServicesTesting.h"
#include "tests/support/TempFolder.h"

namespace game::testing {

// A campaign level built from the game's own result panel, pause panel and boss banners
// (tests/game/mission/scenes/ResultLevel.json, with the content's templates and catalogue), in a
// content folder of the test's own whose build list holds "MainMenu" (an empty scene), the level
// as "Level13" and the same level as the boss level "Level41". Analytics is ready and records its
// events in the test's folder; the world's store is in memory.
class ResultScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  ResultScene() {
    namespace fs = std::filesystem;
    const fs::path source = REDOUBT_CONTENT_DIR;
    fs::copy(source, contentFolder.path(), fs::copy_options::recursive);
    for (const fs::directory_entry& scene : fs::directory_iterator(contentFolder.path() / "scenes")) {
      fs::remove(scene.path());
    }
    const fs::path level = source.parent_path() / "tests/game/mission/scenes/ResultLevel.json";
    fs::copy_file(level, contentFolder.path() / "scenes/Level13.json");
    fs::copy_file(level, contentFolder.path() / "scenes/Level41.json");
    std::ofstream(contentFolder.path() / "scenes/MainMenu.json") << R"({"objects": []})";

    RegisterGameComponents(content.components());
    EXPECT_TRUE(content.LoadCatalog());
    content.clips().AddDescribedSounds(contentFolder.path() / "sounds");
    scenes.Configure(content, {"MainMenu", "Level13", "Level41"});
    StartAnalytics();
  }

  // Opens the level `sceneName` at level index `levelIndex`, with the controller started. The
  // kill-target test is held back (as if the target had been reached already) unless `withKillTest`,
  // so that a test decides when the mission ends.
  void Open(const std::string& sceneName, int levelIndex, bool withKillTest = false) {
    progress().CurrentLevelNumber = levelIndex;
    ASSERT_TRUE(scenes.LoadScene(sceneName)) << ::testing::PrintToString(log.Lines());
    world.Step(kFrame);
    ASSERT_EQ(world.activeSceneName(), sceneName);
    TakeLevel();
    world.Step(kFrame);
    if (!withKillTest) handler->FLAG = 1;
  }
  void TakeLevel() {
    engine::GameObject* holder = world.Find("GamePlay");
    ASSERT_NE(holder, nullptr);
    handler = holder->GetComponent<GamePlayHandler>();
    result = holder->GetComponent<MissionResult>();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(result, nullptr);
    world.Find("Player")->AddComponent<WeaponSetUpStandIn>();
  }

  // Sets the mission time to `seconds` as the timer would have shown it.
  void SetMissionTime(float seconds) {
    handler->time = seconds - static_cast<float>(world.time().deltaTime);
    handler->CalculateTime();
  }
  void Send(const char* message) { ASSERT_TRUE(handler->gameObject().SendMessage(message)); }
  // Presses the button at `path` under the canvas; a press counts only while it is shown.
  void Press(const char* path) {
    engine::GameObject* object = world.Find("Canvas")->FindChild(path);
    ASSERT_NE(object, nullptr) << path;
    EXPECT_TRUE(object->activeInHierarchy()) << path << " is not shown";
    object->GetComponent<engine::Button>()->Press();
  }
  // Wins the level and waits for the success panel.
  void Win() {
    Send("LevelCompleteed");
    StepSeconds(2.1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void StepSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  GameManager& progress() { return GameManager::Instance(); }
  engine::PreferenceStore& prefs() { return world.prefs(); }
  static const std::string& TextOf(const engine::Handle<engine::Text>& text) { return text->text(); }
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object->activeSelf(); }
  static bool Shown(const engine::Handle<engine::Text>& text) { return text->gameObject().activeSelf(); }
  // Whether star slot `index` shows its lit star.
  bool StarLit(std::size_t index) const { return handler->Stars.at(index)->GetChild(0)->activeSelf(); }
  std::vector<std::string> Events() { return RecordedEvents(services.analytics().eventFile()); }
  const std::vector<std::string>& opened() {
    return dynamic_cast<engine::RecordingUrlOpener&>(world.urlOpener()).opened();
  }
  // The log lines that name `text`.
  std::vector<std::string> LinesWith(const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : log.Lines()) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  engine::LogCapture log;
  testsupport::TempFolder contentFolder{"redoubt-result-content"};
  testsupport::TempFolder dataFolder{"redoubt-result-data"};
  engine::ContentLibrary content{contentFolder.path()};
  engine::World world;
  FreshGameManager fresh{world};
  Services& services = world.Subsystem<Services>();
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  GamePlayHandler* handler = nullptr;
  MissionResult* result = nullptr;

 private:
  void StartAnalytics() {
    using namespace std::chrono_literals;
    Services::Setup setup;
    setup.dataFolder = dataFolder.path();
    setup.analytics.stepDelay = 0ms;
    setup.repeatable = true;
    services.Configure(setup);
    FirebaseHandler* analytics = world.CreateObject("Analytics")->AddComponent<FirebaseHandler>();
    Frames(3);
    EXPECT_TRUE(analytics->isReady);
  }
};

}  // namespace game::testing
