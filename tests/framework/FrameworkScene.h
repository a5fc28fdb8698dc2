#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/HitRecord.h"

namespace framework::testing {

// Keeps every hit its object is sent.
class HitLog : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&HitLog::OnHit>("OnHit"); }
  void OnHit(const HitRecord& hit) { hits.push_back(hit); }
  std::vector<HitRecord> hits;
};

// A soldier: a `Health` (CharacterHealth or a kind of it) on the root, a torso box (damage scale 1)
// centred 1 m up and a head sphere (radius 0.15, damage scale kSoldierHeadScale) 1.8 m up, each a
// BodyPartHealth on a child.
inline constexpr float kSoldierHeadScale = 3;

inline engine::GameObject* AddBodyPart(engine::World& world, engine::GameObject& soldier, std::string name,
                                       engine::Vector3 local, float scale, bool head) {
  engine::GameObject* part = world.CreateObject(std::move(name), &soldier);
  part->transform().SetLocalPosition(local);
  BodyPartHealth* health = part->AddComponent<BodyPartHealth>();
  health->damageScale = scale;
  health->SetIsHead(head);
  return part;
}

template <class Health = CharacterHealth>
Health* PlaceSoldier(engine::World& world, std::string name, engine::Vector3 position) {
  engine::GameObject* soldier = world.CreateObject(std::move(name));
  soldier->transform().SetPosition(position);
  Health* health = soldier->AddComponent<Health>();
  AddBodyPart(world, *soldier, "Torso", {0, 1, 0}, 1, false)->AddComponent<engine::BoxCollider>(engine::Vector3{0.6f, 1.2f, 0.4f});
  AddBodyPart(world, *soldier, "Head", {0, 1.8f, 0}, kSoldierHeadScale, true)->AddComponent<engine::SphereCollider>(0.15f);
  return health;
}

// A world with physics stepped at the headless frame time, and a way to place a soldier.
class FrameworkScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kHeadScale = kSoldierHeadScale;

  template <class Health = CharacterHealth>
  Health* PlaceSoldier(std::string name, engine::Vector3 position) {
    return testing::PlaceSoldier<Health>(world, std::move(name), position);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  engine::World world;
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
};

}  // namespace framework::testing
