#include <gtest/gtest.h>

#include <string>

#include "agents/Agent.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

using BossScenesTest = testing::GameContent;

bool ActiveAt(engine::World& world, const std::string& path) {
  const engine::GameObject* object = world.Find(path);
  return object && object->activeInHierarchy();
}

// The menu's boss fights run outside the campaign: the boss alone or with waves of enemies. They
// end when the boss is gone, killed or fled, with the banner and then the won result.
TEST_F(BossScenesTest, TheBossFightsAreWonWhenTheBossDiesOrFlees) {
  struct Case {
    const char* scene;
    int damage;
  };
  // 500 health; 400 leaves a fifth, below the boss's flee share.
  const Case cases[] = {{"BossFight", 500}, {"BossFight", 400}, {"BossFight1", 500}, {"BossFight1", 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ", damage " + std::to_string(c.damage));
    world.prefs().SetInt(keys::kChapNo, 0);
    world.prefs().SetInt(keys::LevelUnlock(1, 1), 0);
    world.prefs().SetInt(keys::kCoins, 0);
    GameManager::Instance().CurrentLevelNumber = 0;
    ASSERT_TRUE(scenes.LoadScene(c.scene));
    ASSERT_TRUE(StepUntilScene(c.scene));
    world.Step(kFrame);
    engine::GameObject* boss = world.Find("Boss");
    ASSERT_NE(boss, nullptr);
    auto* agent = boss->GetComponent<agents::Agent>();
    ASSERT_NE(agent, nullptr);

    agent->Damage(c.damage, agents::AttackerType::Player, nullptr, 0, false);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(ActiveAt(world, "Mission/HUD/BossBanners/BossEscaped"));
    EXPECT_FALSE(ActiveAt(world, "Mission/HUD/ResultPanel"));
    // The banner's 3 s, then the won level's 2 s.
    for (double waited = 0; waited < 5.2; waited += kFrame) world.Step(kFrame);
    EXPECT_TRUE(GameManager::Instance().Completed);
    EXPECT_FALSE(GameManager::Instance().IsGameStarted);
    EXPECT_TRUE(ActiveAt(world, "Mission/HUD/ResultPanel/LableCompleted"));
    EXPECT_FALSE(ActiveAt(world, "Mission/HUD/ResultPanel/LableFailed"));
    EXPECT_GT(world.prefs().GetInt(keys::kCoins), 0) << "the rewards are paid";
    if (engine::GameObject* spawner = world.Find("Spawner")) {
      EXPECT_FALSE(spawner->activeSelf()) << "the waves stop with the win";
    }

    // A boss fight is no campaign level: next goes home without unlocking the campaign.
    world.Find("Mission/HUD/ResultPanel/NextBtn")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(world.prefs().GetInt(keys::LevelUnlock(1, 1)), 0);
    EXPECT_TRUE(StepUntilScene("MainMenu"));
  }
}

// In the campaign the boss comes at the kill target; killed outright, before it thinks of fleeing,
// it wins the level just the same, and next records the campaign's progress.
TEST_F(BossScenesTest, ACampaignBossKilledOutrightWinsItsLevel) {
  world.prefs().SetInt(keys::kChapNo, 0);
  GameManager& mission = GameManager::Instance();
  mission.CurrentLevelNumber = 0;
  ASSERT_TRUE(scenes.LoadScene("Level01"));
  ASSERT_TRUE(StepUntilScene("Level01"));
  world.Step(kFrame);
  world.Find("Mission/HUD/Objective/Play")->GetComponent<engine::Button>()->Press();
  world.Step(kFrame);
  mission.TotalEnemyKilled = mission.TotalEnemiesToBeKilled;
  for (double waited = 0; waited < 3.2; waited += kFrame) world.Step(kFrame);
  engine::GameObject* boss = world.Find("BossMode/Boss");
  ASSERT_TRUE(boss && boss->activeInHierarchy());
  boss->GetComponent<agents::Agent>()->Damage(500, agents::AttackerType::Player, nullptr, 0, false);
  for (double waited = 0; waited < 5.2; waited += kFrame) world.Step(kFrame);
  EXPECT_TRUE(mission.Completed);
  EXPECT_TRUE(ActiveAt(world, "Mission/HUD/ResultPanel/LableCompleted"));
  world.Find("Mission/HUD/ResultPanel/NextBtn")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(world.prefs().GetInt(keys::LevelUnlock(1, 1)), 1);
}

}  // namespace
}  // namespace game
