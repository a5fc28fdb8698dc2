/*
 * Presses a level board's play button by calling loadLevel() and checks the energy left under
 * "Power", the panel that is shown and the scene that was requested. Apart from one test that runs
 * the real loading manager on a scene folder written on the spot, the tests build a LaunchScene,
 * store the choice with Choose, set the energy and then press. The recording loader answers in
 * place of a real load, and its outcome decides whether the launch stays pending, is refused or
 * fails. Choice and energy have to be stored before the press, since loadLevel() takes no
 * arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "game/menu/LevelManager.h"
#include "game/progress/GameManager.h"
#include "game/scenes/BackgroundLoad.h"
#include "game/scenes/LoadingManager.h"
#include "tests/game/progress/FreshGameManager.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

// A load that stays at the start for ever, which keeps a launch pending for as long as a test
// needs it.
class StillLoad : public BackgroundLoad {
 public:
  float progress() const override { return 0; }
  bool isDone() const override { return false; }
  bool failed() const override { return false; }
};

// isDone() stays false here as well, so the failure can be noticed through failed() alone.
class FailedLoad : public StillLoad {
 public:
  bool failed() const override { return true; }
};

// What the stand-in load does with a request.
enum class Outcome { Loading, Refused, Failed };

// Records the scenes it is asked to load instead of loading them.
class RecordingLoadingManager : public LoadingManager {
 public:
  // Holds one entry per request in call order, so a test can tell one launch from two.
  std::vector<std::string> requested;
  Outcome outcome = Outcome::Loading;

 protected:
  // The name is recorded before the outcome is looked at, so refused and failed requests count
  // too. The outcome is read afresh on each call, which lets a test change it between two presses.
  std::shared_ptr<const BackgroundLoad> StartBackgroundLoad(const std::string& sceneName) override {
    requested.push_back(sceneName);
    switch (outcome) {
      case Outcome::Refused: return nullptr;
      case Outcome::Failed: return std::make_shared<FailedLoad>();
      case Outcome::Loading: break;
    }
    return std::make_shared<StillLoad>();
  }
};

// A level board's play button with its hidden loading panel (whose manager wakes when shown) and
// low-energy notice, and a build list that holds the scenes of chapter 1 and chapter 2's last level.
struct LaunchScene {
  LaunchScene() {
    // Level21 has to stay off this list, because the test of a scene outside the build list
    // launches exactly that level.
    world.Subsystem<engine::SceneManager>().Configure(content, {"MainMenu", "Level01", "Level41", "Level42"});
    loading = world.CreateObject("Loading");
    loading->SetActive(false);
    loader = loading->AddComponent<RecordingLoadingManager>();
    lowPower = world.CreateObject("LowPower");
    lowPower->SetActive(false);
    launcher = world.CreateObject("Play")->AddComponent<LevelManager>();
    launcher->Loading = loading;
    launcher->LowPower = lowPower;
    // The cost is looked up by the zero-based level index, so level index 4 costs 5 and level
    // index 0 costs 1.
    launcher->LevelPower = {1, 2, 3, 4, 5};
    world.Step(kFrame);
  }

  // The unlock key puts the one-based chapter before the level index, while the scene name has
  // them the other way round: Choose(1, 4) writes "LevelUnlock24", and the scene is "Level42".
  // Passing false for unlocked leaves the key unwritten; it does not clear one that is already
  // there.
  void Choose(int chapterIndex, int levelIndex, bool unlocked = true) {
    world.prefs().SetInt("ChapNo", chapterIndex);
    GameManager::Instance().CurrentLevelNumber = levelIndex;
    if (unlocked) world.prefs().SetInt("LevelUnlock" + std::to_string(chapterIndex + 1) + std::to_string(levelIndex), 1);
  }

  int power() { return world.prefs().GetInt("Power"); }

  // Members are built in this order and destroyed in reverse, so the log capture and the content
  // library, which the scene manager was configured with, outlive the world.
  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  testing::FreshGameManager progress{world};
  engine::GameObject* loading = nullptr;
  RecordingLoadingManager* loader = nullptr;
  engine::GameObject* lowPower = nullptr;
  LevelManager* launcher = nullptr;
};

TEST(LevelManagerTest, ChargesTheCostOfChargedChaptersAndLoadsTheLevelsScene) {
  LaunchScene s;
  struct Case {
    int chapterIndex;
    int levelIndex;
    int power;
    int powerAfter;
    const char* scene;
  };
  const Case cases[] = {
      {1, 4, 12, 7, "Level42"},  // chapter 2, fifth level
      {0, 0, 1, 0, "Level01"},   // energy exactly the cost
      {3, 0, 0, 0, "Level01"},   // chapter 4 plays chapter 1's scene, free
      {3, 0, -3, -3, "Level01"},  // and tests no energy
      {4, 4, 3, 3, "Level41"},   // chapter 5 likewise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + std::string(" from chapter index ") + std::to_string(c.chapterIndex));
    // A new world for each case keeps the energy, unlock keys and requests of one row out of the
    // next.
    LaunchScene fresh;
    fresh.Choose(c.chapterIndex, c.levelIndex);
    fresh.world.prefs().SetInt("Power", c.power);
    fresh.launcher->loadLevel();
    EXPECT_EQ(fresh.power(), c.powerAfter);
    EXPECT_TRUE(fresh.loading->activeSelf());
    EXPECT_FALSE(fresh.lowPower->activeSelf());
    EXPECT_EQ(fresh.loader->requested, std::vector<std::string>{c.scene});
  }
}

// The whole road through the real loading manager and scene manager: the level scene is in the
// build list of a content folder that holds it, and the menu is replaced by it.
TEST(LevelManagerTest, TheLevelSceneReplacesTheMenuAfterTheEnergyIsCharged) {
  testsupport::TempFolder folder("level-launch");
  std::filesystem::create_directories(folder.path() / "scenes");
  // The object in this file serves as a marker: finding it in the world later proves that the
  // file's content was loaded, not just that the scene name changed.
  std::ofstream(folder.path() / "scenes" / "Level42.json") << R"({"objects": [{"name": "LevelMarker"}]})";
  engine::LogCapture log;
  engine::ContentLibrary content{folder.path()};
  engine::World world;
  testing::FreshGameManager progress{world};
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  scenes.Configure(content, {"MainMenu", "Level42"});
  scenes.SetRepeatable(true);
  engine::GameObject* loading = world.CreateObject("Loading");
  loading->SetActive(false);
  loading->AddComponent<LoadingManager>();
  auto* launcher = world.CreateObject("Play")->AddComponent<LevelManager>();
  launcher->Loading = loading;
  launcher->LevelPower = {1, 2, 3, 4, 5};
  world.Step(kFrame);
  world.prefs().SetInt("ChapNo", 1);
  world.prefs().SetInt("LevelUnlock24", 1);
  world.prefs().SetInt("Power", 12);
  GameManager::Instance().CurrentLevelNumber = 4;

  launcher->loadLevel();
  EXPECT_EQ(world.prefs().GetInt("Power"), 7);
  // The loop ends as soon as the scene is active, and gives up after 600 frames, ten simulated
  // seconds, so a load that hangs fails the test instead of blocking it.
  for (int frame = 0; frame < 600 && world.activeSceneName() != "Level42"; ++frame) world.Step(kFrame);
  EXPECT_EQ(world.activeSceneName(), "Level42");
  EXPECT_NE(world.Find("LevelMarker"), nullptr);
  // The energy is read again after the scene change: 12 - 5 = 7 must be charged once and neither
  // refunded nor charged anew when the load completes.
  EXPECT_EQ(world.prefs().GetInt("Power"), 7);
  EXPECT_EQ(log.Lines(), std::vector<std::string>(5, "chapter 2"));
}

TEST(LevelManagerTest, WritesTheChapterLineOnEveryPassForChapters2To5) {
  LaunchScene s;
  s.Choose(1, 4);
  s.world.prefs().SetInt("Power", 12);
  s.launcher->loadLevel();
  EXPECT_EQ(s.log.Lines(), std::vector<std::string>(5, "chapter 2"));
}

TEST(LevelManagerTest, ShortEnergyShowsTheNoticeAndChargesNothing) {
  LaunchScene s;
  s.Choose(1, 4);
  // Level index 4 costs 5, so 4 is the largest balance that is still too small.
  s.world.prefs().SetInt("Power", 4);
  s.launcher->loadLevel();
  EXPECT_EQ(s.power(), 4);
  EXPECT_TRUE(s.lowPower->activeSelf());
  EXPECT_FALSE(s.loading->activeSelf());
  EXPECT_TRUE(s.loader->requested.empty());
}

TEST(LevelManagerTest, ALockedLevelDoesNothingAtAll) {
  LaunchScene s;
  s.Choose(0, 2, false);
  // With no energy at all, the notice would appear if the cost were tested before the lock, so
  // this also fixes the order of the two checks.
  s.world.prefs().SetInt("Power", 0);
  s.launcher->loadLevel();
  EXPECT_FALSE(s.lowPower->activeSelf());
  EXPECT_FALSE(s.loading->activeSelf());
  EXPECT_TRUE(s.loader->requested.empty());
  EXPECT_TRUE(s.log.Lines().empty());
}

TEST(LevelManagerTest, ASceneOutsideTheBuildListIsRefusedBeforeAnythingIsCharged) {
  LaunchScene s;
  s.Choose(0, 2);  // Level21 is not built
  s.world.prefs().SetInt("Power", 10);
  s.launcher->loadLevel();
  EXPECT_EQ(s.power(), 10);
  EXPECT_FALSE(s.loading->activeSelf());
  EXPECT_FALSE(s.lowPower->activeSelf());
  EXPECT_TRUE(s.loader->requested.empty());
  EXPECT_EQ(s.log.Lines(), std::vector<std::string>{"LevelManager: the level scene \"Level21\" is not in the build list; "
                                                  "the launch is refused and no energy is charged"});
}

TEST(LevelManagerTest, ASecondPressWhileTheLevelLoadsIsRefusedAndNotCharged) {
  LaunchScene s;
  s.Choose(0, 0);
  s.world.prefs().SetInt("Power", 10);
  s.launcher->loadLevel();
  // The step lets the shown panel's manager run a frame, so the second press meets a load in
  // progress. A second charge would leave 8 instead of 9.
  s.world.Step(kFrame);
  s.launcher->loadLevel();
  EXPECT_EQ(s.power(), 9);
  EXPECT_EQ(s.loader->requested, std::vector<std::string>{"Level01"});
  EXPECT_TRUE(s.log.Contains("LevelManager: a level is already loading; the launch is refused"));
}

TEST(LevelManagerTest, ARefusedOrFailedLoadGivesTheEnergyBackAndTheNextPressLaunchesAgain) {
  for (Outcome outcome : {Outcome::Refused, Outcome::Failed}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    LaunchScene s;
    s.Choose(0, 0);
    s.world.prefs().SetInt("Power", 10);
    s.loader->outcome = outcome;
    s.launcher->loadLevel();
    // The refund is checked after one step: 10 - 1 + 1 = 10. The second launch then costs 1 again
    // and leaves 9, and the panel stays open because that load is pending.
    s.world.Step(kFrame);
    EXPECT_EQ(s.power(), 10);
    EXPECT_FALSE(s.loading->activeSelf());
    s.loader->outcome = Outcome::Loading;
    s.launcher->loadLevel();
    s.world.Step(kFrame);
    EXPECT_EQ(s.power(), 9);
    EXPECT_TRUE(s.loading->activeSelf());
    EXPECT_EQ(s.loader->requested, (std::vector<std::string>{"Level01", "Level01"}));
  }
}

TEST(LevelManagerTest, OutOfRangeChoicesAndMissingCostsLogOneLineAndChargeNothing) {
  LaunchScene s;
  struct Case {
    int chapterIndex;
    int levelIndex;
    std::vector<int> costs;
    const char* logged;
  };
  const Case cases[] = {
      {5, 0, {1, 2, 3, 4, 5}, "LevelManager: no level to launch for the stored \"ChapNo\" 5 and level index 0"},
      {-1, 0, {1, 2, 3, 4, 5}, "LevelManager: no level to launch for the stored \"ChapNo\" -1 and level index 0"},
      {0, 7, {1, 2, 3, 4, 5}, "LevelManager: no level to launch for the stored \"ChapNo\" 0 and level index 7"},
      {0, 0, {}, "LevelManager: LevelPower has no cost for level index 0 (0 entries)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    LaunchScene fresh;
    // The unlock key is written even for impossible choices, "LevelUnlock60" for chapter index 5,
    // so the lock cannot be what stops the launch.
    fresh.Choose(c.chapterIndex, c.levelIndex);
    fresh.launcher->LevelPower = c.costs;
    fresh.world.prefs().SetInt("Power", 10);
    fresh.launcher->loadLevel();
    EXPECT_EQ(fresh.power(), 10);
    EXPECT_FALSE(fresh.loading->activeSelf());
    EXPECT_TRUE(fresh.loader->requested.empty());
    ASSERT_EQ(fresh.log.Lines().size(), 1u);
    EXPECT_TRUE(fresh.log.Contains(c.logged)) << fresh.log.Lines().front();
  }
}

TEST(LevelManagerTest, NoLoadingManagerOnThePanelRefusesTheLaunchUncharged) {
  LaunchScene s;
  // s.loader points to a destroyed component from here on and must not be used in the rest of the
  // test.
  s.world.Destroy(s.loader);
  s.world.Step(kFrame);
  s.Choose(0, 0);
  s.world.prefs().SetInt("Power", 10);
  s.launcher->loadLevel();
  EXPECT_EQ(s.power(), 10);
  EXPECT_FALSE(s.loading->activeSelf());
  EXPECT_TRUE(s.log.Contains("LevelManager: no loading manager to load \"Level01\""));
}

}  // namespace
}  // namespace game
