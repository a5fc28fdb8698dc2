/*
 * Checks which fight state an AiController hands to its FightBrain when it starts, and that a
 * controller without a brain logs this a single time. The enemy is built inactive because its
 * flags and brain must be set before activation and the first frame make the choice.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "framework/CharacterMotor.h"
#include "framework/FightBrain.h"
#include "game/combat/AiController.h"

namespace game::testing {
namespace {

TEST(AiController, PicksTheOpeningFightStateOfItsKind) {
  struct Case {
    bool grenadeThrower;
    bool standShooter;
    framework::FightState state;
  };
  // The grenade flag outranks the standing one: with both set the state is FightInCover. With
  // neither set, the brain keeps None.
  for (const Case& c : {Case{true, false, framework::FightState::FightInCover},
                        Case{true, true, framework::FightState::FightInCover},
                        Case{false, true, framework::FightState::StandAndFight},
                        Case{false, false, framework::FightState::None}}) {
    engine::World world;
    engine::GameObject* enemy = world.CreateObject("Enemy");
    enemy->SetActive(false);
    enemy->AddComponent<framework::CharacterMotor>();
    framework::FightBrain* brain = enemy->AddComponent<framework::FightBrain>();
    // Switched off, so that its own first decision does not hide the opening state.
    brain->SetEnabled(false);
    AiController* opening = enemy->AddComponent<AiController>();
    opening->GernadeThrowerEnemy = c.grenadeThrower;
    opening->StandShootEnemy = c.standShooter;
    opening->FB = brain;
    enemy->SetActive(true);
    world.Step(1.0 / 60);
    // The two flags are printed on failure, so 10 means a grenade thrower that is not a stand
    // shooter.
    EXPECT_EQ(brain->upcomingState(), c.state) << c.grenadeThrower << c.standShooter;
  }
}

TEST(AiController, WithoutABrainSaysSoOnce) {
  engine::LogCapture log;
  engine::World world;
  world.CreateObject("Enemy")->AddComponent<AiController>()->StandShootEnemy = true;
  // Two frames are stepped because a message repeated on each frame would be counted twice.
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  EXPECT_EQ(log.Count("no fighting brain (FB)"), 1);
}

}  // namespace
}  // namespace game::testing
