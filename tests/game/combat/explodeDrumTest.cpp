#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/messages/MessageArg.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/Grenade.h"
#include "framework/HitRecord.h"
#include "framework/ThirdPersonCamera.h"
#include "game/combat/explodeDrum.h"
#include "game/settings/GameSettings.h"
#include "tests/game/player/WeaponScene.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kToughness = 1000;

// Barrels, soldiers (a main collider and a head part) and a third-person camera tagged
// "MainCamera" far off, in a world with no gravity so that nothing moves by itself.
class BarrelWorld : public ::testing::Test {
 protected:
  BarrelWorld() {
    world.Subsystem<engine::PhysicsWorld>().SetGravity({});
    engine::GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 2, -30});
    camera = cameraObject->AddComponent<framework::ThirdPersonCamera>();
    // A camera follows something; without a target it stays put and its shakes with it.
    engine::GameObject* followed = world.CreateObject("Followed");
    followed->transform().SetPosition({0, 0, -26});
    camera->SetTarget(&followed->transform());
    explosion = engine::TemplateRef{"explosion", engine::GameObject::Create("Explosion")};
  }

  explodeDrum* PlaceBarrel(const std::string& name, engine::Vector3 position) {
    engine::GameObject* barrel = world.CreateObject(name);
    barrel->SetTag("Drum");
    barrel->transform().SetPosition(position);
    barrel->AddComponent<engine::CapsuleCollider>(0.4f, 1.0f);
    explodeDrum* drum = barrel->AddComponent<explodeDrum>();
    drum->Explosion = explosion;
    return drum;
  }

  framework::CharacterHealth* PlaceSoldier(const std::string& name, const std::string& tag, engine::Vector3 position) {
    engine::GameObject* soldier = world.CreateObject(name);
    soldier->SetTag(tag);
    soldier->transform().SetPosition(position);
    soldier->AddComponent<engine::CapsuleCollider>(0.3f, 1.8f);
    auto* health = soldier->AddComponent<framework::CharacterHealth>();
    health->SetMaxHealth(kToughness);
    health->SetHealth(kToughness);
    engine::GameObject* head = world.CreateObject("Head", soldier);
    head->transform().SetLocalPosition({0, 0.8f, 0});
    head->AddComponent<engine::SphereCollider>(0.15f);
    head->AddComponent<framework::BodyPartHealth>();
    return health;
  }

  static float Damage(const framework::CharacterHealth& health) { return kToughness - health.health(); }
  int Explosions() const {
    int count = 0;
    for (const auto& root : world.roots()) count += root->name() == "Explosion" && !root->destroyed() ? 1 : 0;
    return count;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  engine::LogCapture log;
  engine::World world;
  framework::ThirdPersonCamera* camera = nullptr;
  engine::TemplateRef explosion;
};

struct DistanceCase {
  float distance;
  float damage;
};

// The damage falls linearly from CenterDamage at the barrel to nothing at ExplosionRadius, and a
// soldier is hit once however many of its colliders the blast reaches.
TEST_F(BarrelWorld, ASoldierIsHitOnceWithDamageFallingWithDistance) {
  const DistanceCase cases[] = {{0, 150}, {1.5f, 100}, {3, 50}, {4.5f, 0}, {6, 0}};
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.distance);
    explodeDrum* barrel = PlaceBarrel("Barrel", {0, 0, 0});
    framework::CharacterHealth* soldier = PlaceSoldier("Soldier", "Enemy", {c.distance, 0, 0});
    barrel->Explodeee = true;
    Frames(1);
    EXPECT_NEAR(Damage(*soldier), c.damage, 1e-3f);
    EXPECT_EQ(log.Count("targetSoldier (GameObject)"), c.damage > 0 ? 1 : 0);
    EXPECT_EQ(world.Find("Barrel"), nullptr) << "the barrel is gone once it has exploded";
    world.Destroy(&soldier->gameObject());
    Frames(1);
    log.Clear();
  }
}

// The record a struck object receives: from the struck place towards the barrel, the damage, no
// attacker, an explosion's hit with no reaction delay; at the barrel's own place, no direction.
class HitLog : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&HitLog::OnHit>("OnHit"); }
  void OnHit(const framework::HitRecord& hit) { hits.push_back(hit); }
  std::vector<framework::HitRecord> hits;
};

TEST_F(BarrelWorld, TheHitRecordPointsFromTheStruckPlaceTowardsTheBarrel) {
  explodeDrum* barrel = PlaceBarrel("Barrel", {1, 0, 0});
  engine::GameObject* crate = world.CreateObject("Crate");
  crate->transform().SetPosition({1, 0, 3});
  crate->AddComponent<engine::BoxCollider>(engine::Vector3{0.5f, 0.5f, 0.5f});
  HitLog* crateHits = crate->AddComponent<HitLog>();
  engine::GameObject* under = world.CreateObject("Under");
  under->transform().SetPosition({1, 0, 0});
  under->AddComponent<engine::BoxCollider>(engine::Vector3{2, 0.1f, 2});
  HitLog* underHits = under->AddComponent<HitLog>();
  barrel->Explodeee = true;
  Frames(1);
  ASSERT_EQ(crateHits->hits.size(), 1u);
  const framework::HitRecord& hit = crateHits->hits.front();
  EXPECT_NEAR(hit.damage, 50, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
  EXPECT_NEAR(hit.position.z, 3, 1e-5f);
  EXPECT_EQ(hit.attacker.get(), nullptr);
  EXPECT_EQ(hit.target.get(), crate);
  EXPECT_EQ(hit.hitType, framework::HitType::Explosion);
  EXPECT_EQ(hit.reactionDelay, 0);
  ASSERT_EQ(underHits->hits.size(), 1u);
  EXPECT_NEAR(underHits->hits.front().damage, 150, 1e-3f);
  EXPECT_EQ(underHits->hits.front().normal.SqrMagnitude(), 0);
}

// The player next to a barrel is shaken, never hurt; the camera shakes once for ShakeDuration.
TEST_F(BarrelWorld, ThePlayerIsShakenButNotHurt) {
  explodeDrum* barrel = PlaceBarrel("Barrel", {0, 0, 0});
  framework::CharacterHealth* player = PlaceSoldier("Player", "Player", {1.5f, 0, 0});
  EXPECT_EQ(camera->shakeStrength(), 0);
  const float duration = barrel->ShakeDuration;
  barrel->Explodeee = true;
  Frames(1);
  EXPECT_EQ(Damage(*player), 0);
  EXPECT_GT(camera->shakeStrength(), 0);
  Frames(static_cast<int>(duration / kFrame) + 2);
  EXPECT_EQ(camera->shakeStrength(), 0) << "the shake is over after its duration";
}

TEST_F(BarrelWorld, WithCameraShakeOffInTheSettingsTheCameraStaysStill) {
  engine::PlayerSettings settings;
  settings.cameraShake = false;
  world.Subsystem<GameSettings>().Change(settings);
  explodeDrum* barrel = PlaceBarrel("Barrel", {0, 0, 0});
  barrel->Explodeee = true;
  Frames(1);
  EXPECT_EQ(camera->shakeStrength(), 0);
}

// One barrel sets off its neighbour, whose blast reaches what the first one did not; a barrel
// out of reach of both stays, and each barrel explodes once, with one effect each.
TEST_F(BarrelWorld, ABarrelSetsOffItsNeighbourInAChain) {
  explodeDrum* first = PlaceBarrel("First", {0, 0, 0});
  PlaceBarrel("Second", {3, 0, 0});
  PlaceBarrel("Far", {12, 0, 0});
  framework::CharacterHealth* beyond = PlaceSoldier("Beyond", "Enemy", {6, 0, 0});
  first->Explodeee = true;
  Frames(3);
  EXPECT_EQ(world.Find("First"), nullptr);
  EXPECT_EQ(world.Find("Second"), nullptr);
  ASSERT_NE(world.Find("Far"), nullptr);
  EXPECT_FALSE(world.Find("Far")->GetComponent<explodeDrum>()->hasExploded());
  EXPECT_NEAR(Damage(*beyond), 150 * (1 - 3 / 4.5f), 1e-3f) << "hit by the second barrel only";
  EXPECT_EQ(Explosions(), 2);
}

// A grenade's blast sets a barrel off as a barrel's does; a bullet's hit does not.
TEST_F(BarrelWorld, AGrenadesBlastSetsABarrelOffAndABulletsHitDoesNot) {
  explodeDrum* barrel = PlaceBarrel("Barrel", {0, 0, 0});
  framework::HitRecord bullet;
  bullet.damage = 30;
  bullet.hitType = framework::HitType::Bullet;
  barrel->gameObject().SendMessage("OnHit", engine::MessageArg::Record(bullet));
  Frames(2);
  ASSERT_NE(world.Find("Barrel"), nullptr);

  engine::GameObject* grenade = world.CreateObject("Grenade");
  grenade->transform().SetPosition({2, 0, 0});
  grenade->AddComponent<engine::SphereCollider>(0.06f);
  grenade->AddComponent<engine::Rigidbody>();
  grenade->AddComponent<framework::Grenade>()->Explode();
  Frames(2);
  EXPECT_EQ(world.Find("Barrel"), nullptr);
  EXPECT_TRUE(log.Contains("targetBarrel (GameObject)")) << "the barrel's own blast ran";
}

// The effect is optional: without one the blast is the same.
TEST_F(BarrelWorld, WithoutAnEffectTheBarrelStillExplodes) {
  explodeDrum* barrel = PlaceBarrel("Barrel", {0, 0, 0});
  barrel->Explosion = {};
  framework::CharacterHealth* soldier = PlaceSoldier("Soldier", "Enemy", {1.5f, 0, 0});
  barrel->Explodeee = true;
  Frames(1);
  EXPECT_NEAR(Damage(*soldier), 100, 1e-3f);
  EXPECT_EQ(Explosions(), 0);
}

// The player's shot sets a barrel off at once: the gun sends "explode" to a struck "Drum".
class ShotBarrelTest : public testing::WeaponScene {};

TEST_F(ShotBarrelTest, AShotBarrelExplodesAndHurtsTheSoldiersNearIt) {
  StartMission(5);
  engine::GameObject* barrel = PlaceWall("Barrel", {0, kEyeHeight, 8});
  barrel->SetTag("Drum");
  barrel->AddComponent<explodeDrum>();
  engine::GameObject* enemy = PlaceEnemySoldier("Enemy", {1.5f, kEyeHeight, 10});
  auto* enemyHealth = enemy->GetComponent<framework::CharacterHealth>();
  const float before = enemyHealth->health();
  controller->Equip(1);
  controller->SetFireInput(true);
  Frames(1);
  controller->SetFireInput(false);
  Frames(1);
  EXPECT_EQ(world.Find("Barrel"), nullptr);
  const float distance = engine::Distance({1.5f, kEyeHeight, 10}, {0, kEyeHeight, 8});
  EXPECT_NEAR(before - enemyHealth->health(), 150 * (1 - distance / 4.5f), 1e-2f);
}

}  // namespace
}  // namespace game
