/*
 * Loads the explosion, blood and grenade templates from the content folder, places copies in a
 * bare world and checks their look and how they end. Place turns a template name into a live
 * object, and Frames then advances the world at 60 steps a second. The checks mostly use loose
 * bounds, such as more red than blue, so the content can be tuned without breaking them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/scenes/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "framework/Grenade.h"
#include "framework/ShortLivedEffect.h"

namespace framework {
namespace {

constexpr double kFrame = 1.0 / 60;

// The game's own effect and grenade templates, loaded from the content folder.
class EffectTemplatesTest : public ::testing::Test {
 protected:
  EffectTemplatesTest() {
    // Both sets of components are registered before the first Template call, so the loader knows
    // the types a template is built from.
    engine::RegisterEngineComponents(content.components());
    RegisterFrameworkComponents(content.components());
  }

  // A template that fails to load records a test failure with the last captured log line and gives
  // null, so callers assert on the result before using it.
  engine::GameObject* Place(const std::string& name, engine::Vector3 position) {
    const auto original = content.Template(name);
    if (!original) {
      ADD_FAILURE() << "template " << name << " did not load: " << (log.Lines().empty() ? "" : log.Lines().back());
      return nullptr;
    }
    return world.Instantiate(*original, position, engine::Quaternion::Identity());
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  // Members are built in this order, so the capture is already listening when the library and the
  // world are made, and outlasts both.
  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
};

TEST_F(EffectTemplatesTest, TheExplosionIsAnOrangeSphereThatGrowsFadesAndGoes) {
  engine::GameObject* explosion = Place("explosion", {});
  ASSERT_TRUE(explosion);
  // The explosion is destroyed during the test; the handle then reads as null, where the plain
  // pointer could not be checked.
  const engine::Handle<engine::GameObject> handle(explosion);
  const auto* shape = explosion->GetComponent<engine::ShapeRenderer>();
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->shape(), engine::PrimitiveShape::Sphere);
  EXPECT_GT(shape->color().r, shape->color().b) << "orange";
  const float startAlpha = shape->color().a;
  // 18 frames are 0.3 s, while the effect is still growing and fading; the 60 below bring it to
  // 1.3 s, by when it must be gone.
  Frames(18);
  EXPECT_GT(explosion->transform().localScale().x, 1);
  EXPECT_LT(shape->color().a, startAlpha);
  Frames(60);
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(EffectTemplatesTest, BloodIsSmallRedSpheresHandedBackToItsPoolWhenDone) {
  engine::GameObject* blood = Place("blood", {});
  ASSERT_TRUE(blood);
  ASSERT_GT(blood->childCount(), 1u);
  for (const auto& drop : blood->children()) {
    const auto* shape = drop->GetComponent<engine::ShapeRenderer>();
    ASSERT_TRUE(shape) << drop->name();
    EXPECT_EQ(shape->shape(), engine::PrimitiveShape::Sphere);
    EXPECT_LT(shape->size().x, 0.2f);
    EXPECT_GT(shape->color().r, 0.5f);
    EXPECT_LT(shape->color().g, 0.1f);
  }
  // One second is enough for the effect to finish. Its object stays alive but inactive, so the
  // pointer is still good to read.
  Frames(60);
  EXPECT_FALSE(blood->activeSelf()) << "released, not destroyed";
  EXPECT_FALSE(blood->destroyed());
}

TEST_F(EffectTemplatesTest, TheGrenadeIsASmallDarkGreenBodyThatExplodesIntoTheExplosion) {
  engine::GameObject* thrown = Place("grenade", {0, 5, 0});
  ASSERT_TRUE(thrown);
  ASSERT_TRUE(thrown->GetComponent<engine::SphereCollider>());
  ASSERT_TRUE(thrown->GetComponent<engine::Rigidbody>());
  const auto* shape = thrown->GetComponent<engine::ShapeRenderer>();
  ASSERT_TRUE(shape);
  // Green above red but below 0.5 is what passes for dark green; blue is left unchecked.
  EXPECT_GT(shape->color().g, shape->color().r);
  EXPECT_LT(shape->color().g, 0.5f) << "dark";
  Grenade* grenade = thrown->GetComponent<Grenade>();
  ASSERT_TRUE(grenade);
  EXPECT_GT(grenade->fuse, 0);
  EXPECT_GT(grenade->radius, 0);
  EXPECT_GT(grenade->damage, 0);
  ASSERT_TRUE(grenade->explosionTemplate());
  ASSERT_TRUE(grenade->Throw({0, 0, 0}, nullptr));
  Frames(1);
  // Copied after the frame has moved the grenade and before it explodes, since the explosion must
  // appear at this very point.
  const engine::Vector3 centre = thrown->transform().position();
  grenade->Explode();
  // No frame runs in between, so Explode itself must have created the object by the time it
  // returns.
  engine::GameObject* explosion = world.Find("Explosion");
  ASSERT_TRUE(explosion);
  EXPECT_EQ(explosion->transform().position(), centre);
  EXPECT_TRUE(explosion->GetComponent<ShortLivedEffect>());
}

}  // namespace
}  // namespace framework
