#include <gtest/gtest.h>

#include "game/combat/CreateBullet.h"
#include "tests/game/player/WeaponScene.h"

namespace game {
namespace {

using testing::WeaponScene;

class SoldierGrenadeTest : public WeaponScene {
 protected:
  // A grenade of the player's kind exploding at once at `position`: 200 at its centre, radius 5.
  void ExplodeAt(engine::Vector3 position) {
    engine::GameObject* object = world.CreateObject("Grenade");
    object->transform().SetPosition(position);
    SoldierGrenade* grenade = object->AddComponent<SoldierGrenade>();
    grenade->damage = 200;
    grenade->radius = 5;
    grenade->Explode();
  }
};

TEST_F(SoldierGrenadeTest, ABlastDealsAnAgentTwenty) {
  agents::Agent* agent = PlaceAgent({0, 0, 8});
  ExplodeAt({0, 0, 9});
  EXPECT_EQ(agent->health(), agent->startingHealth() - SoldierGrenade::kAgentDamage);
  EXPECT_EQ(agent->lastAttackerType(), agents::AttackerType::Player);
}

// The enemy last shot dies by a grenade as the level's last required kill: the kill is counted
// only frames later, yet the blast marks it as a grenade's, so the bullet camera stays out.
TEST_F(SoldierGrenadeTest, AGrenadeLastKillDoesNotStartTheBulletCamera) {
  StartMission(1);
  engine::GameObject* enemy = PlaceEnemySoldier("Enemy", {0, 0, 8});
  controller->Equip(1);
  controller->SetFireInput(true);
  Frames(2);
  controller->SetFireInput(false);
  ASSERT_EQ(SoldierGun::EnemyInstane.get(), enemy);
  ExplodeAt({0, 0, 8});
  EXPECT_TRUE(SoldierGrenade::Gernade);
  EXPECT_EQ(progress().TotalEnemyKilled, 0) << "not counted yet";
  Frames(3);
  ASSERT_EQ(progress().TotalEnemyKilled, 1);
  EXPECT_FALSE(CreateBullet::STARTactionCam);
  EXPECT_EQ(guns[0]->FLAG, 0);
}

struct BlastCase {
  const char* name;
  int target;
  int alreadyCounted;
  bool gernade;
};

// Only a blast that brings the counted kills to the target makes the last kill.
TEST_F(SoldierGrenadeTest, OnlyTheBlastThatReachesTheKillTargetMarksIt) {
  const BlastCase cases[] = {{"short of the target", 2, 0, false},
                             {"reaches it", 2, 1, true},
                             {"target already reached", 1, 1, false}};
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoldierGrenade::Gernade = false;
    progress().TotalEnemiesToBeKilled = c.target;
    progress().TotalEnemyKilled = c.alreadyCounted;
    engine::GameObject* enemy = PlaceEnemySoldier("Enemy", {0, 0, 20});
    ExplodeAt({0, 0, 20});
    EXPECT_EQ(SoldierGrenade::Gernade, c.gernade);
    world.Destroy(enemy);
    Frames(1);
  }
}

TEST_F(SoldierGrenadeTest, AMissionStartClearsTheGrenadeLastKill) {
  SoldierGrenade::Gernade = true;
  StartMission(3);
  EXPECT_FALSE(SoldierGrenade::Gernade);
}

}  // namespace
}  // namespace game
