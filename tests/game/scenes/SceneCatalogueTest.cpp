#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "game/menu/LevelManager.h"
#include "game/player/SoldierMovement.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

// The menus' own content, not a test scene, must lead to every scene the game can open.
class SceneCatalogueTest : public testing::GameContent {
 protected:
  // The missions name their sounds, whose lengths the game reads from their descriptions.
  SceneCatalogueTest() { content.clips().AddDescribedSounds(content.root() / "sounds"); }

  // Loads `scene` and runs its first frames, so that its components have started.
  void Open(const std::string& scene) {
    ASSERT_TRUE(scenes.LoadScene(scene)) << scene;
    ASSERT_TRUE(StepUntilScene(scene)) << scene;
    world.Step(kFrame);
  }

  engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* object = world.Find(path);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(SceneCatalogueTest, TheLevelBoardsLaunchAnExistingSceneForEveryChapterAndLevel) {
  constexpr int kChapters = 5;
  constexpr int kLevels = 5;
  for (int chapterIndex = 0; chapterIndex < kChapters; ++chapterIndex) {
    for (int level = 0; level < kLevels; ++level) {
      // Chapters 4 and 5 are played in the first chapter's scenes.
      const int sceneChapter = chapterIndex < 3 ? chapterIndex + 1 : 1;
      const std::string expected = "Level" + std::to_string(level) + std::to_string(sceneChapter);
      SCOPED_TRACE("chapter " + std::to_string(chapterIndex + 1) + ", level index " + std::to_string(level));
      Open("campaignMode");
      world.prefs().SetInt(keys::kChapNo, chapterIndex);
      world.prefs().SetInt(keys::LevelUnlock(chapterIndex + 1, level), 1);
      world.prefs().SetInt(keys::kPower, 10);
      GameManager::Instance().CurrentLevelNumber = level;
      engine::GameObject* play = world.Find("Canvas/MenuBoards/LevelBoard/Play");
      ASSERT_NE(play, nullptr);
      auto* launcher = play->GetComponent<LevelManager>();
      ASSERT_NE(launcher, nullptr);
      launcher->loadLevel();
      EXPECT_TRUE(StepUntilScene(expected)) << "still in " << world.activeSceneName() << (log.Lines().empty() ? std::string() : ": " + log.Lines().back());
    }
  }
}

TEST_F(SceneCatalogueTest, TheMainMenusBossAndEndlessEntriesLoadTheirScenes) {
  struct Case {
    const char* button;
    const char* scene;
  };
  const Case cases[] = {
      {"Canvas/PlayerMode/BossFight", "BossFight"},
      {"Canvas/PlayerMode/BossAndArmy", "BossFight1"},
      {"Canvas/PlayerMode/EndlessMode", "EndLessMode"},
  };
  // A returning player who has finished the first chapter, with full energy.
  world.prefs().SetInt(keys::kONLYONCE, 1);
  world.prefs().SetInt(keys::kPrivacy, 1);
  world.prefs().SetString(keys::kUSERNAME, "Rook");
  world.prefs().SetInt(keys::kCHAP1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    world.prefs().SetInt(keys::kPower, 10);
    Open("MainMenu");
    engine::Button* entry = ButtonAt(c.button);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->interactable());
    entry->Press();
    EXPECT_TRUE(StepUntilScene(c.scene)) << "still in " << world.activeSceneName() << (log.Lines().empty() ? std::string() : ": " + log.Lines().back());
  }
}

// The mission controller calls the boss by the scene's name; the scene must hold the boss it calls.
TEST_F(SceneCatalogueTest, TheBossLevelsBringTheirBossAtTheKillTargetAndTheOthersEndTheLevel) {
  struct Case {
    const char* scene;
    bool boss;
  };
  const Case cases[] = {{"Level01", true}, {"Level41", true}, {"Level42", true}, {"Level11", false}, {"Level43", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(c.scene);
    engine::Button* play = ButtonAt("Mission/HUD/Objective/Play");
    ASSERT_NE(play, nullptr);
    play->Press();
    world.Step(kFrame);
    GameManager& progress = GameManager::Instance();
    ASSERT_GT(progress.TotalEnemiesToBeKilled, 0);
    progress.TotalEnemyKilled = progress.TotalEnemiesToBeKilled;
    // The boss comes 3 s after the target is reached; a won level stops the game after 2 s.
    for (double waited = 0; waited < 3.5; waited += kFrame) world.Step(kFrame);
    engine::GameObject* boss = world.Find("BossMode/Boss");
    EXPECT_EQ(boss != nullptr, c.boss);
    EXPECT_EQ(progress.Completed, !c.boss);
  }
}

// A placed enemy that walks in goes in a straight line, with nothing to steer it round a wall.
TEST_F(SceneCatalogueTest, EveryWalkInOfTheCampaignHasAClearStraightPath) {
  // The soldier's width and the heights of its knees and chest.
  constexpr float kHalfWidth = 0.3f;
  const float heights[] = {0.4f, 1.2f};
  for (const std::string& scene : scenes.buildList()) {
    if (scene.rfind("Level", 0) != 0) continue;
    SCOPED_TRACE(scene);
    Open(scene);
    // The placed entries are models for the spawner's copies: their holder stays inactive.
    engine::GameObject* placed = nullptr;
    for (const auto& root : world.roots()) {
      if (root->name() == "Placed") placed = root.get();
    }
    ASSERT_NE(placed, nullptr);
    engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
    int walkers = 0;
    for (const auto& entry : placed->children()) {
      const auto* movement = entry->GetComponent<SoldierMovement>();
      if (!movement || !movement->enemyStartMovement) continue;
      ++walkers;
      const engine::Vector3 from = entry->transform().position();
      engine::Vector3 path = movement->StartPos - from;
      path.y = 0;
      const float length = path.Magnitude();
      const engine::Vector3 along = path / length;
      const engine::Vector3 side{along.z * kHalfWidth, 0, -along.x * kHalfWidth};
      for (float height : heights) {
        for (const engine::Vector3 offset : {engine::Vector3{}, side, side * -1.0f}) {
          const engine::Vector3 origin{from.x + offset.x, height, from.z + offset.z};
          for (const engine::RaycastHit& hit :
               physics.RaycastAll(origin, along, length, engine::LayerMask::All(), engine::QueryTriggers::Ignore)) {
            EXPECT_TRUE(hit.gameObject->CompareTag("Enemy"))
                << entry->name() << " walks into " << hit.gameObject->name() << " at " << hit.point.x << ", "
                << hit.point.z;
          }
        }
      }
    }
    EXPECT_GT(walkers, 0);
  }
}

}  // namespace
}  // namespace game
