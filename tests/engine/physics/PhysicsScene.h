#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {

// A world with its physics, and a short way to place objects with one component each.
class PhysicsScene : public ::testing::Test {
 protected:
  template <class T, class... Args>
  T* Place(std::string name, Vector3 position, Args&&... args) {
    GameObject* object = world.CreateObject(std::move(name));
    object->transform().SetPosition(position);
    return object->template AddComponent<T>(std::forward<Args>(args)...);
  }

  // One frame that holds exactly one fixed step.
  void StepOnce() { world.Step(world.time().fixedDeltaTime); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) StepOnce();
  }

  World world;
  PhysicsWorld& physics = world.Subsystem<PhysicsWorld>();
};

}  // namespace engine::testing
