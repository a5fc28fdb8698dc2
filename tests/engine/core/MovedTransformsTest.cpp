#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The world lists each moved transform once, in the order of first moves, and forgets those of
// objects that leave it.
TEST(MovedTransformsTest, EachMovedTransformIsListedOnceUntilClearedOrGone) {
  World world;
  GameObject* first = world.CreateObject("First");
  GameObject* second = world.CreateObject("Second");
  world.ClearMovedTransforms();
  second->transform().SetPosition({1, 0, 0});
  first->transform().SetPosition({2, 0, 0});
  second->transform().SetPosition({3, 0, 0});
  EXPECT_EQ(world.movedTransforms(), (std::vector<Transform*>{&second->transform(), &first->transform()}));
  world.Destroy(second);
  world.Step(1.0 / 60);
  EXPECT_EQ(world.movedTransforms(), (std::vector<Transform*>{&first->transform()}));
  world.ClearMovedTransforms();
  EXPECT_TRUE(world.movedTransforms().empty());
  first->transform().SetPosition({4, 0, 0});
  EXPECT_EQ(world.movedTransforms().size(), 1u) << "listed again after a clear";
}

// Queries see a collider where its object is after any move, its parent's included, and take
// the list of moves up as they do.
TEST(MovedTransformsTest, QueriesSeeCollidersMovedWithTheirParents) {
  World world;
  PhysicsWorld& physics = world.Subsystem<PhysicsWorld>();
  GameObject* parent = world.CreateObject("Parent");
  GameObject* child = world.CreateObject("Child", parent);
  child->transform().SetLocalPosition({0, 0, 5});
  child->AddComponent<BoxCollider>(Vector3{1, 1, 1});
  EXPECT_TRUE(physics.Raycast({0, 10, 5}, {0, -1, 0}, 20));
  parent->transform().SetPosition({10, 0, 0});
  EXPECT_FALSE(physics.Raycast({0, 10, 5}, {0, -1, 0}, 20));
  EXPECT_TRUE(physics.Raycast({10, 10, 5}, {0, -1, 0}, 20));
  EXPECT_TRUE(world.movedTransforms().empty()) << "the query brought the moves in";
}

}  // namespace
}  // namespace engine
