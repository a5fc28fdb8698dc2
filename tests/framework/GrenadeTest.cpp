/*
 * Sets off grenades in a small physics world and checks who is hurt and by how much. Three tests
 * call Explode directly and read the result from a HitLog on a bare target or from a soldier's
 * health. A grenade subclass stores what its two per-target hooks see, and those lists must be
 * read before the next frame, since the exploded grenade is gone by then. The last test throws the
 * grenade instead and lets the fuse run out over stepped frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "framework/Grenade.h"
#include "tests/framework/FrameworkScene.h"

namespace framework {
namespace {

using testing::FrameworkScene;
using testing::HitLog;

class WatchedGrenade : public Grenade {
 public:
  std::vector<std::string> targets;
  // Each target's health as the hook after its hit saw it.
  std::vector<float> healthAfterHit;

 protected:
  // The record is left unchanged, so watching does not alter the damage that is sent.
  void OnExplosionTarget(engine::GameObject& target, HitRecord&) override { targets.push_back(target.name()); }
  void OnExplosionTargetHit(engine::GameObject& target, const HitRecord&) override {
    // The bare targets from PlaceTarget have no CharacterHealth, so -1 tells them apart from a
    // soldier at 0.
    const CharacterHealth* health = target.GetComponent<CharacterHealth>();
    healthAfterHit.push_back(health ? health->health() : -1);
  }
};

class GrenadeTest : public FrameworkScene {
 protected:
  // The 0.5 m sphere means the blast can touch a target before it reaches the centre, but at 6 m
  // the nearest point is still 5.5 m away, outside a radius of 5.
  HitLog* PlaceTarget(std::string name, engine::Vector3 position) {
    engine::GameObject* target = world.CreateObject(std::move(name));
    target->transform().SetPosition(position);
    target->AddComponent<engine::SphereCollider>(0.5f);
    return target->AddComponent<HitLog>();
  }
};

struct BlastCase {
  float distance;
  bool hit;
  float damage;
};

// Radius 5, centre damage 100: the damage falls off straight with the distance, and a target
// whose share is 1 or less, or that the blast does not reach, gets nothing.
TEST_F(GrenadeTest, ExplosionDamageFallsWithDistanceAndIsSentOnlyAboveOne) {
  // With radius 5, a distance of 2.5 leaves 100 * (1 - 2.5 / 5) = 50, while 4.96 leaves 0.8:
  // inside the blast, but too little to send.
  const BlastCase cases[] = {{0, true, 100}, {2.5f, true, 50}, {4, true, 20}, {4.96f, false, 0}, {6, false, 0}};
  WatchedGrenade* grenade = world.CreateObject("Grenade")->AddComponent<WatchedGrenade>();
  grenade->radius = 5;
  grenade->damage = 100;
  std::vector<HitLog*> logs;
  for (const auto& c : cases) logs.push_back(PlaceTarget("At" + std::to_string(c.distance), {c.distance, 0, 0}));
  grenade->Explode();
  for (std::size_t i = 0; i < logs.size(); ++i) {
    SCOPED_TRACE(cases[i].distance);
    ASSERT_EQ(logs[i]->hits.size(), cases[i].hit ? 1u : 0u);
    if (!cases[i].hit) continue;
    const HitRecord& hit = logs[i]->hits[0];
    EXPECT_NEAR(hit.damage, cases[i].damage, 1e-3f);
    EXPECT_EQ(hit.hitType, HitType::Explosion);
  }
  EXPECT_EQ(grenade->targets.size(), 4u) << "the hook runs for every target in the radius, sent or not";
  Frames(1);
  EXPECT_EQ(world.Find("Grenade"), nullptr) << "an exploded grenade is gone";
}

TEST_F(GrenadeTest, ACharacterIsHitOnceHoweverManyPartsTheBlastReaches) {
  CharacterHealth* soldier = PlaceSoldier("Soldier", {2, 0, 0});
  Grenade* grenade = world.CreateObject("Grenade")->AddComponent<Grenade>();
  grenade->radius = 10;
  grenade->damage = 50;
  grenade->Explode();
  // The share follows the distance to the soldier's root, 1 - 2 / 10 = 0.8, so 40 comes off once;
  // neither the second part nor the head's scale adds to it.
  EXPECT_NEAR(soldier->health(), 100 - 50 * 0.8f, 1e-3f);
}

// The hook after the hit sees what the hit did: within the radius, sent or held back, once per
// target, after the damage came off.
TEST_F(GrenadeTest, TheHookAfterEachTargetsHitSeesTheHitTaken) {
  CharacterHealth* near = PlaceSoldier("Near", {1, 0, 0});
  CharacterHealth* edge = PlaceSoldier("Edge", {4.99f, 0, 0});
  WatchedGrenade* grenade = world.CreateObject("Grenade")->AddComponent<WatchedGrenade>();
  grenade->radius = 5;
  grenade->damage = 100;
  grenade->Explode();
  ASSERT_EQ(grenade->healthAfterHit.size(), 2u);
  EXPECT_NEAR(near->health(), 20, 1e-3f);
  EXPECT_NEAR(edge->health(), 100, 1e-3f) << "a share of 1 or less is not sent";
  std::vector<float> seen = grenade->healthAfterHit;
  // The order in which the blast visits its targets is not part of the check, so the values are
  // sorted first.
  std::sort(seen.begin(), seen.end());
  EXPECT_NEAR(seen[0], 20, 1e-3f);
  EXPECT_NEAR(seen[1], 100, 1e-3f);
}

TEST_F(GrenadeTest, AThrownGrenadeFliesAnArcAndExplodesWhenItsFuseRunsOut) {
  engine::GameObject* thrower = world.CreateObject("Thrower");
  HitLog* target = PlaceTarget("Target", {0, 0, 3});
  engine::GameObject* object = world.CreateObject("Grenade");
  object->AddComponent<engine::SphereCollider>(0.05f);
  object->AddComponent<engine::Rigidbody>();
  Grenade* grenade = object->AddComponent<Grenade>();
  grenade->fuse = 1;
  grenade->radius = 4;
  ASSERT_TRUE(grenade->Throw({0, 4, 2.5f}, thrower));
  float highest = 0;
  // 55 frames are about 0.92 s, short of the 1 s fuse; the six frames run later bring it to about
  // 1.02 s.
  for (int frame = 0; frame < 55; ++frame) {
    Frames(1);
    highest = std::max(highest, object->transform().position().y);
  }
  EXPECT_GT(highest, 0.5f) << "it rose";
  EXPECT_LT(object->transform().position().y, highest) << "and came down";
  EXPECT_GT(object->transform().position().z, 1.5f);
  EXPECT_TRUE(target->hits.empty());
  // The handle turns false once the grenade is destroyed, when the raw pointer would dangle.
  const engine::Handle<Grenade> live(grenade);
  Frames(6);
  EXPECT_FALSE(live) << "it exploded and is gone";
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].attacker, thrower);
}

}  // namespace
}  // namespace framework
