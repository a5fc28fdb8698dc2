/*
 * Builds the game's enemies from their content templates and checks that each has the parts,
 * settings and behaviour the game relies on. Five soldier kinds are placed together against one
 * player, first inspected part by part, then stepped to see them open fire and stop while the
 * player runs to cover. The boss is checked separately, through the flight flag it shares with the
 * rest of the game by way of GameManager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Canvas.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/ui/Slider.h"
#include "framework/FightState.h"
#include "framework/Gun.h"
#include "game/GameComponents.h"
#include "game/combat/GameAgent.h"
#include "game/combat/SoldierBrain.h"
#include "game/combat/SoldierFire.h"
#include "game/player/SoldierBodyPart.h"
#include "game/player/SoldierHealth.h"
#include "game/player/SoldierMotor.h"
#include "game/player/SoldierMovement.h"
#include "tests/game/combat/CombatField.h"

namespace game {
namespace {

using framework::FightState;

// The game's enemy templates from the content folder, in the framework's small battlefield.
class EnemyTemplatesTest : public ::testing::Test, public testing::CombatField {
 protected:
  EnemyTemplatesTest() {
    // The component types must be registered before a template is instantiated, since the
    // templates are built out of them.
    RegisterGameComponents(content.components());
    content.clips().AddDescribedSounds(content.root() / "sounds");
  }

  // Base classes are built before members, so this captures nothing logged while the battlefield
  // itself is set up, but does capture the content library's lines.
  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
};

// The flags are expectations: the test never sets them on a brain, so a mismatch means that the
// template carries the wrong value.
struct KindCase {
  const char* name;
  bool sniper, grenadier, isStatic, freeAttacker;
  // Where it stands after its first frame.
  FightState firstState;
};

// The brains are kept in the order of the cases, so one index serves both lists in all the later
// checks.
TEST_F(EnemyTemplatesTest, EveryEnemyKindIsASoldierWithTheGamesRulesThatFightsAndHoldsFireForTheRunningPlayer) {
  const KindCase cases[] = {
      {"enemy_trencher", false, false, false, false, FightState::TakeCover},
      {"enemy_grenadier", false, true, false, false, FightState::KeepPosition},
      {"enemy_sniper", true, false, false, false, FightState::KeepPosition},
      {"enemy_static", false, false, true, false, FightState::KeepPosition},
      {"enemy_free_attacker", false, false, false, true, FightState::TakeCover},
  };
  PlaceRunningPlayer();
  std::vector<SoldierBrain*> brains;
  float x = -8;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto made = content.Template(c.name);
    ASSERT_TRUE(made) << (log.Lines().empty() ? "" : log.Lines().back());
    // The enemies stand 4 units apart, from x -8 to 8, and are turned by 180 degrees to face back
    // along z.
    engine::GameObject* enemy = world.Instantiate(*made, {x, 0, 16}, engine::Quaternion::Euler({0, 180, 0}));
    x += 4;
    EXPECT_TRUE(enemy->CompareTag("Enemy"));
    EXPECT_NE(enemy->GetComponent<SoldierHealth>(), nullptr);
    EXPECT_NE(enemy->GetComponent<SoldierMovement>(), nullptr);
    EXPECT_NE(enemy->GetComponent<SoldierFire>(), nullptr);
    const SoldierBodyPart* head = enemy->FindChild("Head")->GetComponent<SoldierBodyPart>();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->Head);
    const SoldierMotor* motor = enemy->GetComponent<SoldierMotor>();
    ASSERT_NE(motor, nullptr);
    // These must be asserted, not just expected, because the next lines dereference them.
    ASSERT_TRUE(motor->HealthSlider && motor->Can && motor->Icon);
    EXPECT_EQ(motor->HealthSlider->value(), motor->health()->health()) << "the bar shows the health";
    EXPECT_FALSE(motor->Can->activeSelf()) << "shown only while aimed at";
    EXPECT_NE(motor->Can->GetComponent<engine::Canvas>(), nullptr);
    SoldierBrain* brain = enemy->GetComponent<SoldierBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->IsSniper, c.sniper);
    EXPECT_EQ(brain->IsStandShootGernade, c.grenadier);
    EXPECT_EQ(brain->StaticEnemy, c.isStatic);
    EXPECT_EQ(brain->fREEATTACKER, c.freeAttacker);
    brains.push_back(brain);
  }
  Frames(1);
  for (std::size_t i = 0; i < brains.size(); ++i) EXPECT_EQ(brains[i]->state(), cases[i].firstState) << cases[i].name;

  std::vector<bool> fired(brains.size(), false);
  // Marks a brain as soon as its shot count rises within a single frame and keeps the mark.
  // Comparing frame by frame still catches a shot if the count drops later.
  auto watch = [&](int frames, std::vector<bool>& shot) {
    std::vector<int> before(brains.size());
    for (int frame = 0; frame < frames; ++frame) {
      for (std::size_t i = 0; i < brains.size(); ++i) before[i] = ShotsOf(*brains[i], "Gun");
      Frames(1);
      for (std::size_t i = 0; i < brains.size(); ++i) shot[i] = shot[i] || ShotsOf(*brains[i], "Gun") > before[i];
    }
  };
  watch(480, fired);
  for (std::size_t i = 0; i < brains.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(fired[i]);
    EXPECT_EQ(brains[i]->threat(), world.FindWithTag("Player"));
  }

  // One frame passes before watching starts, so that the brains can notice the flag; a shot in
  // that frame is not held against them. The second list is needed because the first is already
  // all true.
  movement->MovingToCover = true;
  Frames(1);
  std::vector<bool> firedWhileRunning(brains.size(), false);
  watch(120, firedWhileRunning);
  for (std::size_t i = 0; i < brains.size(); ++i) EXPECT_FALSE(firedWhileRunning[i]) << cases[i].name;
  // Leaving out the first letter matches both "Error" and "error".
  EXPECT_FALSE(log.Contains("rror")) << (log.Lines().empty() ? "" : log.Lines().front());
}

TEST_F(EnemyTemplatesTest, TheBossIsTheGamesAgentAndItsFlightSetsTheFlag) {
  const auto made = content.Template("boss");
  ASSERT_TRUE(made) << (log.Lines().empty() ? "" : log.Lines().back());
  // Set beforehand so that the later false proves that making the boss cleared it.
  GameManager::Instance().BossFlee = true;
  engine::GameObject* boss = world.Instantiate(*made, {0, 0, 20}, engine::Quaternion::Identity());
  GameAgent* agent = boss->GetComponent<GameAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FALSE(GameManager::Instance().BossFlee);
  // Leaves a fifth of the health or slightly less, whatever the template's total: 100 takes 80
  // damage and keeps 20. That is low enough to make the boss flee in one hit.
  agent->Damage(agent->startingHealth() - agent->startingHealth() / 5, agents::AttackerType::Player, nullptr, 0, false);
  EXPECT_TRUE(GameManager::Instance().BossFlee);
}

}  // namespace
}  // namespace game
