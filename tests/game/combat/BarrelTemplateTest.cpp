/*
 * Loads the barrel template from the content folder, places a copy in a world, checks its parts
 * and settings, then sets it off and looks for the explosion left in its place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/rendering/ShapeRenderer.h"
#include "framework/ShortLivedEffect.h"
#include "game/GameComponents.h"
#include "game/combat/explodeDrum.h"

namespace game {
namespace {

// The barrel of the content folder: a solid red drum tagged "Drum" that explodes into the
// explosion effect.
TEST(BarrelTemplateTest, TheBarrelIsASolidRedDrumThatExplodesIntoTheExplosion) {
  // Declared before loading, so that the assertion on the template can print the last logged line
  // as the reason it failed.
  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  // Comes before the template is requested, because building it needs the game's component types
  // to be known by name.
  RegisterGameComponents(content.components());
  const auto original = content.Template("barrel");
  ASSERT_NE(original, nullptr) << (log.Lines().empty() ? "" : log.Lines().back());
  engine::World world;
  engine::GameObject* barrel = world.Instantiate(*original, {2, 0, 3}, engine::Quaternion::Identity());
  EXPECT_EQ(barrel->tag(), "Drum");
  const engine::Collider* collider = barrel->GetComponent<engine::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->isTrigger());
  const auto* body = barrel->GetComponentInChildren<engine::ShapeRenderer>();
  ASSERT_NE(body, nullptr);
  // Compares channels instead of an exact colour, so the shade may change as long as red is more
  // than twice green.
  EXPECT_GT(body->color().r, 2 * body->color().g) << "red";
  explodeDrum* drum = barrel->GetComponent<explodeDrum>();
  ASSERT_NE(drum, nullptr);
  EXPECT_EQ(drum->ExplosionRadius, 4.5f);
  EXPECT_EQ(drum->CenterDamage, 150);

  // The flag only asks for the explosion; the next frame removes the barrel and creates the effect
  // at its position.
  drum->Explodeee = true;
  world.Step(1.0 / 60);
  EXPECT_EQ(world.Find("Barrel"), nullptr);
  engine::GameObject* explosion = world.Find("Explosion");
  ASSERT_NE(explosion, nullptr);
  EXPECT_NE(explosion->GetComponent<framework::ShortLivedEffect>(), nullptr);
  EXPECT_NEAR(engine::Distance(explosion->transform().position(), {2, 0, 3}), 0, 1e-5f);
}

}  // namespace
}  // namespace game
