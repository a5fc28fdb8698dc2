#include <gtest/gtest.h>

#include <memory>

#include "engine/scenes/TemplateRef.h"
#include "game/combat/CreateBullet.h"
#include "tests/game/player/WeaponScene.h"

namespace game {
namespace {

using testing::DrumLog;
using testing::WeaponScene;

class SoldierGunTest : public WeaponScene {
 protected:
  // One shot of the equipped assault rifle straight ahead.
  void FireOnce() {
    controller->SetFireInput(true);
    Frames(1);
    controller->SetFireInput(false);
    Frames(1);
  }
};

// A player's bullet deals an agent 1 as the player, splashes the mission's blood where it hit,
// and the blood comes from a pool that reuses a faded copy.
TEST_F(SoldierGunTest, ABulletOnAnAgentDealsOneAndSplashesPooledBlood) {
  StartMission(5);
  auto blood = engine::GameObject::Create("Blood");
  handler->bloodEffect = engine::TemplateRef{"blood", blood};
  agents::Agent* agent = PlaceAgent({0, 0, 8});
  controller->Equip(1);
  FireOnce();
  EXPECT_EQ(agent->health(), agent->startingHealth() - SoldierGun::kAgentDamage);
  EXPECT_EQ(agent->lastAttackerType(), agents::AttackerType::Player);
  EXPECT_EQ(agent->lastAttacker(), &player->transform());
  engine::GameObject* splash = world.Find("Blood");
  ASSERT_NE(splash, nullptr);
  EXPECT_NEAR(splash->transform().position().z, 7.5f, 1e-3f) << "at the hit point, the agent's near face";
  EXPECT_EQ(SoldierGun::EnemyInstane.get(), &agent->gameObject());

  splash->SetActive(false);
  Frames(20);
  FireOnce();
  EXPECT_EQ(agent->health(), agent->startingHealth() - 2 * SoldierGun::kAgentDamage);
  EXPECT_TRUE(splash->activeSelf()) << "the released copy was handed out again";
}

// An enemy's gun (its root not tagged "Player") hurts no agent through these rules.
TEST_F(SoldierGunTest, OnlyThePlayersGunsDamageAgents) {
  StartMission(5);
  player->SetTag("Untagged");
  agents::Agent* agent = PlaceAgent({0, 0, 8});
  controller->Equip(1);
  FireOnce();
  EXPECT_EQ(agent->health(), agent->startingHealth());
}

struct DrumCase {
  const char* tag;
  int explosions;
};

// "explode" goes to a shot "Drum" only, and needs no receiver.
TEST_F(SoldierGunTest, AShotDrumExplodesAndTheGroundDoesNot) {
  const DrumCase cases[] = {{"Drum", 1}, {"Untagged", 0}};
  controller->Equip(1);
  for (const DrumCase& c : cases) {
    SCOPED_TRACE(c.tag);
    engine::GameObject* target = PlaceWall("Target", {0, kEyeHeight, 8});
    target->SetTag(c.tag);
    DrumLog* drum = target->AddComponent<DrumLog>();
    FireOnce();
    EXPECT_EQ(drum->explosions, c.explosions);
    world.Destroy(target);
    Frames(1);
  }
  engine::GameObject* bare = PlaceWall("Bare", {0, kEyeHeight, 8});
  bare->SetTag("Drum");
  FireOnce();
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// The shot that kills a campaign level's last required enemy asks for the bullet camera once.
TEST_F(SoldierGunTest, AGunLastKillStartsTheBulletCameraOnce) {
  StartMission(1);
  engine::GameObject* enemy = PlaceEnemySoldier("Enemy", {0, 0, 8});
  guns[0]->damage = 100;
  controller->Equip(1);
  FireOnce();
  EXPECT_EQ(SoldierGun::EnemyInstane.get(), enemy);
  Frames(3);
  ASSERT_EQ(progress().TotalEnemyKilled, 1);
  EXPECT_TRUE(CreateBullet::STARTactionCam);
  EXPECT_EQ(guns[0]->FLAG, 1);
  CreateBullet::STARTactionCam = false;
  Frames(5);
  EXPECT_FALSE(CreateBullet::STARTactionCam) << "once per gun";
}

// Levels keep the player in the mission's object and enemies in their spawner: the gun's rules
// still find both characters, so the last kill is replayed.
TEST_F(SoldierGunTest, ALastKillOfCharactersUnderOtherObjectsStartsTheBulletCamera) {
  StartMission(1);
  player->SetParent(world.CreateObject("Mission"));
  engine::GameObject* enemy = PlaceEnemySoldier("Enemy", {0, 0, 8});
  enemy->SetParent(world.CreateObject("Spawner"));
  guns[0]->damage = 100;
  controller->Equip(1);
  FireOnce();
  Frames(3);
  ASSERT_EQ(progress().TotalEnemyKilled, 1);
  EXPECT_TRUE(CreateBullet::STARTactionCam);
  CreateBullet::STARTactionCam = false;
}

struct NoCameraCase {
  const char* name;
  int target;
  bool endless;
};

// A kill that is not the last required one, or one in the wave mode, replays nothing.
TEST_F(SoldierGunTest, OtherKillsDoNotStartTheBulletCamera) {
  const NoCameraCase cases[] = {{"not the last", 2, false}, {"wave mode", 1, true}};
  for (const NoCameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartMission(c.target, c.endless);
    PlaceEnemySoldier("Enemy", {0, 0, 8});
    guns[0]->damage = 100;
    controller->Equip(1);
    FireOnce();
    Frames(3);
    EXPECT_EQ(progress().TotalEnemyKilled, 1);
    EXPECT_FALSE(CreateBullet::STARTactionCam);
    EXPECT_EQ(guns[0]->FLAG, 0);
    world.Destroy(world.Find("Enemy"));
    world.Destroy(&handler->gameObject());
    // Past the rifle's fire interval.
    Frames(30);
  }
}

}  // namespace
}  // namespace game
