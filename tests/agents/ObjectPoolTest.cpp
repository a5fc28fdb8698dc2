/*
 * Checks that the pool hands out copies of a template, takes them back and reuses them before it
 * makes more. Get places and activates a copy, and Release deactivates it and makes it available
 * again. The pool has to cope with copies that the world destroys in the meantime and with objects
 * that were never its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "agents/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace agents {
namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  engine::World world;
  std::shared_ptr<engine::GameObject> original = engine::GameObject::Create("Spark");
  // Declared last because it is built from the world and the template above.
  ObjectPool pool{world, original};
};

TEST_F(ObjectPoolTest, MakesCopiesOnlyWhileNoReleasedOneIsFree) {
  engine::GameObject* first = pool.Get({1, 0, 0});
  engine::GameObject* second = pool.Get({2, 0, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first, original.get()) << "the template itself is never handed out";
  EXPECT_EQ(pool.size(), 2u);

  pool.Release(first);
  EXPECT_FALSE(first->activeSelf());
  engine::GameObject* again = pool.Get({5, 0, 0});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->transform().position(), (engine::Vector3{5, 0, 0}));
  // The size counts the copies that exist, in use or free, so reusing one leaves it at 2.
  EXPECT_EQ(pool.size(), 2u);
}

TEST_F(ObjectPoolTest, ADestroyedCopyIsNeverHandedOutAgain) {
  engine::GameObject* doomed = pool.Get({});
  pool.Release(doomed);
  world.Destroy(doomed);
  // Still in the world until the end of the frame, but already counted as gone.
  engine::GameObject* fresh = pool.Get({});
  EXPECT_NE(fresh, doomed);
  // The destroyed copy has dropped out of the count and the new one has joined it: 1 - 1 + 1 = 1.
  EXPECT_EQ(pool.size(), 1u);

  pool.Release(fresh);
  // The step completes the destruction, so the next Get shows that the pool still works once the
  // doomed object is really gone.
  world.Step(1.0 / 60);
  EXPECT_EQ(pool.Get({}), fresh);
  EXPECT_EQ(pool.size(), 1u);
}

TEST_F(ObjectPoolTest, RefusesObjectsItDidNotHandOut) {
  engine::GameObject* stranger = world.CreateObject("Stranger");
  // Made inactive to look just like a released copy, so that a pool searching by that state alone
  // would be caught.
  stranger->SetActive(false);
  engine::LogCapture log;
  pool.Release(stranger);
  pool.Release(nullptr);
  // Null is refused with the same message as a stranger, hence two lines.
  EXPECT_EQ(log.Count("was not handed out by this pool"), 2);
  EXPECT_NE(pool.Get({}), stranger) << "an inactive object of someone else's is not reused";
  EXPECT_FALSE(stranger->activeSelf());
}

TEST_F(ObjectPoolTest, APoolWithoutTemplateHandsOutNothing) {
  ObjectPool empty(world, nullptr);
  engine::LogCapture log;
  EXPECT_EQ(empty.Get({}), nullptr);
  EXPECT_TRUE(log.Contains("no template"));
}

}  // namespace
}  // namespace agents
