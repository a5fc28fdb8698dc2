/*
 * Loads the boss template from the content folder beside this source and checks that the object
 * built from it looks, fights and shows combat text as the template says. The constructor
 * registers the component types, after which a test can load the template, instantiate it into the
 * world and give it the player as target. Combat text is reached through the world's subsystem, so
 * a style brought in by one object changes the popups of the whole world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "agents/Agent.h"
#include "agents/AgentComponents.h"
#include "agents/CombatText.h"
#include "agents/CombatTextPopup.h"
#include "agents/CombatTextStyle.h"
#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/scenes/ComponentRegistry.h"

namespace agents {
namespace {

constexpr double kFrame = 1.0 / 60;

// The boss template, facing a player who stands at the origin.
class BossTemplateTest : public ::testing::Test {
 protected:
  BossTemplateTest() {
    // Both registrations must come before any template is loaded, since the loader looks component
    // types up in this registry.
    engine::RegisterEngineComponents(content.components());
    RegisterAgentComponents(content.components());
    // Feet at the origin, as the boss aims at a standing man.
    player->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  // Declared before the content, so that it is already listening when anything is loaded.
  engine::LogCapture log;
  // The boss on the agents package alone: a copy of the game's template without its rules.
  engine::ContentLibrary content{std::filesystem::path(__FILE__).parent_path() / "content"};
  engine::World world;
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  engine::GameObject* player = world.CreateObject("Player");
};

TEST_F(BossTemplateTest, TheBossIsABigCapsuleSoldierWithAGunThatFightsAndBringsItsCombatText) {
  const auto original = content.Template("boss");
  // On failure prints the last log line, which is the likeliest to say why loading failed; the
  // empty check keeps back() off an empty list.
  ASSERT_TRUE(original) << (log.Lines().empty() ? "" : log.Lines().back());
  engine::GameObject* boss = world.Instantiate(*original, {10, 0, 0}, engine::Quaternion::Identity());
  EXPECT_TRUE(boss->CompareTag("Enemy"));
  EXPECT_EQ(boss->layer(), engine::LayerMask::NameToLayer("Enemy"));
  const auto* body = boss->FindChild("Body")->GetComponent<engine::ShapeRenderer>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->shape(), engine::PrimitiveShape::Capsule);
  EXPECT_GT(body->size().y, 2) << "taller than a soldier";
  ASSERT_TRUE(boss->FindChild("Gun"));
  EXPECT_TRUE(boss->FindChild("Gun")->GetComponent<engine::ShapeRenderer>());

  Agent* agent = boss->GetComponent<Agent>();
  ASSERT_TRUE(agent);
  EXPECT_GT(agent->startingHealth(), 100);
  // The target is an object of this world, so it is set on the instance after instantiation.
  agent->SetTarget(&player->transform());
  Frames(120);
  EXPECT_GT(agent->shotsHit(), 0) << "it shoots the player in range";

  // Show is called on the world and not on the boss. The lifetime of 0.9 therefore proves that the
  // boss handed its own popup template to the subsystem.
  engine::GameObject* popup = world.Subsystem<CombatText>().Show(12, {}, false, false, false);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->GetComponent<CombatTextPopup>()->lifetime, 0.9f) << "a popup of the boss's own template";
}

TEST_F(BossTemplateTest, ACombatTextStyleWithoutAPopupLogsAndKeepsThePlainPopups) {
  engine::GameObject* object = world.CreateObject("Styled");
  // Inactive while the style is added, so that it takes effect, and logs its complaint, on
  // SetActive(true).
  object->SetActive(false);
  object->AddComponent<CombatTextStyle>();
  object->SetActive(true);
  EXPECT_TRUE(log.Contains("no popup template"));
  engine::GameObject* popup = world.Subsystem<CombatText>().Show(3, {}, false, false, false);
  ASSERT_TRUE(popup);
  // Compares with a freshly constructed popup instead of a fixed number, so the test keeps holding
  // if the default lifetime changes.
  EXPECT_EQ(popup->GetComponent<CombatTextPopup>()->lifetime, CombatTextPopup{}.lifetime);
}

}  // namespace
}  // namespace agents
