/*
 * Builds enemy templates from the content folder beside the source, runs them in a simulated
 * fight, then builds a small scene from text to see how a brain's opening state is read. The
 * fixture joins a FightScene world, where objects live and frames are stepped, with a content
 * library that turns template names and scene text into prototypes. Both tests take the same path:
 * the library yields a prototype, world.Instantiate makes the live object from it, and stepping
 * frames lets its brain act.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/scenes/ComponentRegistry.h"
#include "framework/BodyPartHealth.h"
#include "framework/FrameworkComponents.h"
#include "tests/framework/FightScene.h"
#include "tests/support/SceneText.h"

namespace framework {
namespace {

// The enemy kinds built on the framework alone: copies of the game's templates without its rules
// (the game's own, in content/, are tested by the game's tests).
std::filesystem::path ContentFolder() { return std::filesystem::path(__FILE__).parent_path() / "content"; }

class EnemyTemplatesTest : public testing::FightScene {
 protected:
  // The library is a member, so it exists before this body runs. Both sets of component types must
  // be registered before a test asks for a template or a scene, since those name their components
  // by string.
  EnemyTemplatesTest() {
    engine::RegisterEngineComponents(content.components());
    RegisterFrameworkComponents(content.components());
  }

  engine::ContentLibrary content{ContentFolder()};
};

// The points on which the templates differ. What they have in common, such as the collider, the
// head and the single weapon, is asserted directly in the loop.
struct TemplateCase {
  const char* name;
  bool sniperRifle;
  FightState startState;
  int grenades;
};

TEST_F(EnemyTemplatesTest, EveryEnemyTemplateBuildsAnArmedSoldierThatFightsThePlayer) {
  const TemplateCase cases[] = {
      {"enemy_trencher", false, FightState::None, 0},
      {"enemy_grenadier", false, FightState::None, 3},
      {"enemy_sniper", true, FightState::KeepPosition, 0},
      {"enemy_static", false, FightState::KeepPosition, 0},
      {"enemy_free_attacker", false, FightState::None, 0},
  };
  engine::LogCapture log;
  CharacterMotor* player = PlacePlayer();
  // The five enemies stand in a row at x = -8, -4, 0, 4 and 8, 16 m ahead of the player at the
  // origin, and are turned by 180 degrees to face it.
  float x = -8;
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto made = content.Template(c.name);
    ASSERT_TRUE(made) << (log.Lines().empty() ? "" : log.Lines().back());
    engine::GameObject* enemy = world.Instantiate(*made, {x, 0, 16}, engine::Quaternion::Euler({0, 180, 0}));
    x += 4;
    EXPECT_EQ(enemy->tag(), "Enemy");
    EXPECT_EQ(enemy->layer(), engine::LayerMask::NameToLayer("Enemy"));
    EXPECT_NE(enemy->GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_NE(enemy->GetComponent<CharacterHealth>(), nullptr);
    EXPECT_NE(enemy->GetComponent<CharacterMovement>(), nullptr);
    EXPECT_NE(enemy->GetComponent<EnemyFire>(), nullptr);
    const engine::GameObject* head = enemy->FindChild("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->GetComponent<engine::SphereCollider>(), nullptr);
    const BodyPartHealth* part = head->GetComponent<BodyPartHealth>();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->isHead());
    EXPECT_EQ(part->character(), enemy->GetComponent<CharacterHealth>());
    const CharacterMotor* motor = enemy->GetComponent<CharacterMotor>();
    ASSERT_NE(motor, nullptr);
    ASSERT_EQ(motor->weaponCount(), 1);
    EXPECT_EQ(motor->grenades, c.grenades);
    const FightBrain* brain = enemy->GetComponent<FightBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->startState(), c.startState);
    const Gun* gun = enemy->FindChild("Gun")->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->isSniper(), c.sniperRifle);
  }
  std::vector<engine::GameObject*> enemies;
  // A child may carry the tag as well, so objects with a parent are left out and the count can be
  // compared with the number of cases.
  for (engine::GameObject* enemy : world.FindGameObjectsWithTag("Enemy")) {
    if (!enemy->parent()) enemies.push_back(enemy);
  }
  ASSERT_EQ(enemies.size(), std::size(cases));
  // Firing is noted frame by frame and then kept, because a reload fills the magazine again: a gun
  // that has fired could look unused if it were read once at the end.
  std::vector<bool> fired(enemies.size(), false);
  // 480 frames of 1/60 s are 8 s of fighting.
  for (int frame = 0; frame < 480; ++frame) {
    Frames(1);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      const Gun* gun = enemies[i]->FindChild("Gun")->GetComponent<Gun>();
      if (gun->ammo() < gun->magazineSize()) fired[i] = true;
    }
  }
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    SCOPED_TRACE(enemies[i]->name());
    EXPECT_TRUE(fired[i]);
    EXPECT_EQ(enemies[i]->GetComponent<FightBrain>()->threat(), &player->gameObject());
  }
  EXPECT_LT(player->health()->health(), kPlayerHealth);
  EXPECT_FALSE(log.Contains("error")) << (log.Lines().empty() ? "" : log.Lines().front());
}

TEST_F(EnemyTemplatesTest, SceneFilesNameBrainStatesAndCanStartABrainSwitchedOff) {
  engine::LogCapture log;
  // Puts the brain's JSON after a CharacterMotor in a one-object scene. On failure the result is
  // null and the reason is left in `error`.
  auto build = [&](const std::string& brain, std::string& error) {
    return testsupport::BuildFirstRoot(
        content, R"({"objects": [{"name": "Soldier", "components": [{"type": "CharacterMotor"}, )" + brain + "]}]}", error);
  };
  std::string error;
  const auto built = build(R"({"type": "FightBrain", "enabled": false, "startState": "AvoidAndFight"})", error);
  ASSERT_TRUE(built) << error;
  engine::GameObject* soldier = world.Instantiate(*built, {}, engine::Quaternion::Identity());
  FightBrain* brain = soldier->GetComponent<FightBrain>();
  EXPECT_FALSE(brain->enabled());
  EXPECT_EQ(brain->startState(), FightState::AvoidAndFight);
  // Half a second of updates must not move a disabled brain out of None, although its start state
  // was already read from the scene.
  Seconds(0.5);
  EXPECT_EQ(brain->state(), FightState::None);
  brain->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->state(), FightState::AvoidAndFight) << "a brain enabled late starts in its opening state";

  // An unknown state name refuses the whole scene, and the message has to name the field as well
  // as the accepted values.
  EXPECT_FALSE(build(R"({"type": "FightBrain", "startState": "Hide"})", error));
  EXPECT_NE(error.find("startState"), std::string::npos) << error;
  EXPECT_NE(error.find("KeepPosition"), std::string::npos) << "the error lists the states: " << error;
}

}  // namespace
}  // namespace framework
