#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/CharacterMotor.h"
#include "framework/CharacterMovement.h"
#include "framework/CoverPoint.h"
#include "framework/EnemyFire.h"
#include "framework/FightBrain.h"
#include "framework/Grenade.h"
#include "framework/Gun.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/Platform.h"
#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "tests/framework/FrameworkScene.h"

namespace framework::testing {

// Keeps the orders a brain gives its character, with the scaled time of each.
class OrderLog : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&OrderLog::ToOpenFire>("ToOpenFire")
        .Operation<&OrderLog::ToCloseFire>("ToCloseFire")
        .Operation<&OrderLog::ToCrouch>("ToCrouch")
        .Operation<&OrderLog::ToStopCrouching>("ToStopCrouching");
  }
  void ToOpenFire() { Note("ToOpenFire"); }
  void ToCloseFire() { Note("ToCloseFire"); }
  void ToCrouch() { Note("ToCrouch"); }
  void ToStopCrouching() { Note("ToStopCrouching"); }
  int Count(std::string_view order) const {
    int count = 0;
    for (const auto& [name, at] : orders) count += name == order ? 1 : 0;
    return count;
  }
  std::vector<std::pair<std::string, double>> orders;

 private:
  void Note(std::string name) { orders.emplace_back(std::move(name), time().time); }
};

// A small battlefield in a world of its own seed: soldiers (PlaceSoldier of FrameworkScene.h)
// armed with a rifle (a gun child without a collider, so that shots go out of it), the player
// tagged "Player", enemies with a motor, movement, a brain and enemy fire, cover points with a low
// wall on their shielded side, and a ground to land grenades on.
class FightField {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kRifleDamage = 25;
  static constexpr float kHeadScale = kSoldierHeadScale;
  // The player outlasts a fight, so that the enemies go on shooting at it.
  static constexpr float kPlayerHealth = 1000;

  explicit FightField(std::uint64_t seed = 1) : world(engine::Platform::Isolated(seed)) {
    engine::GameObject* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>(engine::Vector3{200, 1, 200});
  }

  CharacterHealth* PlaceSoldier(std::string name, engine::Vector3 position) {
    return testing::PlaceSoldier(world, std::move(name), position);
  }

  template <class Motor = CharacterMotor>
  Motor* PlaceArmed(std::string name, engine::Vector3 position, std::string tag) {
    engine::GameObject& soldier = PlaceSoldier(std::move(name), position)->gameObject();
    soldier.SetTag(std::move(tag));
    // Inactive until everything is on it, so that each component wakes finding the others.
    soldier.SetActive(false);
    Gun* gun = world.CreateObject("Rifle", &soldier)->AddComponent<Gun>();
    gun->damage = kRifleDamage;
    gun->fireRate = 5;
    Motor* motor = soldier.AddComponent<Motor>();
    motor->SetWeapons({engine::Handle<Gun>(gun)});
    return motor;
  }

  CharacterMotor* PlacePlayer(engine::Vector3 position = {}) {
    CharacterMotor* motor = PlaceArmed("Player", position, "Player");
    motor->gameObject().GetComponent<CharacterHealth>()->SetMaxHealth(kPlayerHealth);
    motor->gameObject().GetComponent<CharacterHealth>()->SetHealth(kPlayerHealth);
    motor->gameObject().SetActive(true);
    return motor;
  }

  // An enemy facing the player's side (-z); `setUp` runs on the brain before it wakes.
  template <class Brain = FightBrain, class SetUp>
  Brain* PlaceEnemy(std::string name, engine::Vector3 position, SetUp setUp) {
    CharacterMotor* motor = PlaceArmed(std::move(name), position, "Enemy");
    engine::GameObject& soldier = motor->gameObject();
    soldier.transform().SetEulerAngles({0, 180, 0});
    soldier.AddComponent<CharacterMovement>();
    Brain* brain = soldier.AddComponent<Brain>();
    soldier.AddComponent<EnemyFire>();
    soldier.AddComponent<OrderLog>();
    setUp(*brain);
    soldier.SetActive(true);
    return brain;
  }
  template <class Brain = FightBrain>
  Brain* PlaceEnemy(std::string name, engine::Vector3 position) {
    return PlaceEnemy<Brain>(std::move(name), position, [](Brain&) {});
  }

  // A cover point facing `threat`, with a 1 m wall 0.6 m in front of it.
  CoverPoint* PlaceCover(std::string name, engine::Vector3 position, engine::Vector3 threat) {
    engine::GameObject* point = world.CreateObject(std::move(name));
    point->transform().SetPosition(position);
    point->transform().LookAt({threat.x, position.y, threat.z});
    engine::GameObject* wall = world.CreateObject("Wall", point);
    wall->transform().SetLocalPosition({0, 0.5f, 0.6f});
    wall->AddComponent<engine::BoxCollider>(engine::Vector3{1.5f, 1, 0.3f});
    return point->AddComponent<CoverPoint>();
  }

  static std::shared_ptr<engine::GameObject> GrenadeTemplate(float fuse = 3) {
    auto grenade = engine::GameObject::Create("Grenade");
    grenade->AddComponent<engine::SphereCollider>(0.05f);
    grenade->AddComponent<engine::Rigidbody>();
    Grenade* settings = grenade->AddComponent<Grenade>();
    settings->fuse = fuse;
    settings->radius = 5;
    settings->damage = 100;
    return grenade;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  static OrderLog& Orders(const engine::Component& onSoldier) { return *onSoldier.gameObject().GetComponent<OrderLog>(); }
  static float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return engine::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

  engine::World world;
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
};

class FightScene : public ::testing::Test, public FightField {};

}  // namespace framework::testing
