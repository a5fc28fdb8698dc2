/*
 * Runs a one-second effect frame by frame and checks its scale, its alpha and its end, either
 * destroyed or deactivated for reuse. The fixture leaves the object inactive, so a test can still
 * change settings before SetActive(true) starts the effect.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/ShapeRenderer.h"
#include "framework/ShortLivedEffect.h"

namespace framework {
namespace {

// At this step 30 frames are half the lifetime and 60 are all of it.
constexpr double kFrame = 1.0 / 60;

// An effect of 1 s that grows to 3 times its scale of 2, with a half-transparent shape on a child.
class ShortLivedEffectTest : public ::testing::Test {
 protected:
  ShortLivedEffectTest() {
    object->SetActive(false);
    object->transform().SetLocalScale({2, 2, 2});
    shape = world.CreateObject("Flash", object)->AddComponent<engine::ShapeRenderer>();
    shape->SetColor({1, 0.5f, 0, 0.5f});
    effect = object->AddComponent<ShortLivedEffect>();
    effect->lifetime = 1;
    // A factor on the starting scale, so the effect ends at 2 * 3 = 6.
    effect->endScale = 3;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  engine::World world;
  engine::GameObject* object = world.CreateObject("Effect");
  engine::ShapeRenderer* shape = nullptr;
  ShortLivedEffect* effect = nullptr;
};

TEST_F(ShortLivedEffectTest, GrowsAndFadesOverItsLifetimeThenIsDestroyed) {
  // The raw pointer would dangle after the destruction, whereas the handle reads null.
  const engine::Handle<engine::GameObject> handle(object);
  object->SetActive(true);
  Frames(30);
  EXPECT_NEAR(object->transform().localScale().x, 4, 1e-3f) << "halfway from 2 to 6";
  // The fade scales the shape's own alpha: 0.5 * (1 - 0.5) = 0.25.
  EXPECT_NEAR(shape->color().a, 0.25f, 1e-3f);
  EXPECT_EQ(shape->color().r, 1);
  // Makes 61 frames in all, one more than the lifetime, so rounding in the summed time cannot
  // leave the effect just short of its end.
  Frames(31);
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(ShortLivedEffectTest, ReleasedWhenDoneItDeactivatesAndStartsAfreshAtItsNextActivation) {
  effect->SetReleaseWhenDone(true);
  object->SetActive(true);
  Frames(61);
  EXPECT_FALSE(object->activeSelf()) << "handed back to its pool";
  EXPECT_EQ(shape->color().a, 0);
  object->SetActive(true);
  // Read before any frame is stepped, so the activation itself must restore the scale, alpha and
  // progress.
  EXPECT_EQ(object->transform().localScale(), (engine::Vector3{2, 2, 2}));
  EXPECT_EQ(shape->color().a, 0.5f);
  EXPECT_EQ(effect->progress(), 0);
  Frames(30);
  EXPECT_NEAR(object->transform().localScale().x, 4, 1e-3f);
  Frames(31);
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(ShortLivedEffectTest, WithoutFadeTheColoursStay) {
  effect->SetFade(false);
  object->SetActive(true);
  Frames(30);
  EXPECT_EQ(shape->color().a, 0.5f);
  EXPECT_NEAR(object->transform().localScale().x, 4, 1e-3f);
}

}  // namespace
}  // namespace framework
