/*
 * Hits an enemy's head or torso in a ready-made scene and checks when the progress object and the
 * stored preference count a head shot.
 */
#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "tests/game/player/SoldierWorld.h"

namespace game {
namespace {

using testing::SoldierWorld;

TEST(SoldierBodyPartTest, AHeadShotKillIsCountedAtOnceAndItsHeadShotASecondLater) {
  SoldierWorld scene;
  scene.Frames(1);
  scene.enemyHead->OnHit(SoldierWorld::Hit(40));
  scene.Frames(3);
  EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, 1);
  EXPECT_EQ(GameManager::Instance().HeadShot, 0);
  scene.StepSeconds(0.9);
  EXPECT_EQ(GameManager::Instance().HeadShot, 0);
  // The two steps bracket the delay: nothing is counted after 0.9 s, and the count is there 0.2 s
  // later.
  scene.StepSeconds(0.2);
  EXPECT_EQ(GameManager::Instance().HeadShot, 1);
  EXPECT_EQ(scene.world.prefs().GetInt(keys::kHeadshotCountAchivement), 1);
  EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, 1);
}

struct NoHeadShotCase {
  const char* label;
  bool killFirst;
  bool onHead;
  float damage;
};

TEST(SoldierBodyPartTest, OnlyAHeadHitThatKillsTheLivingIsAHeadShot) {
  // Each case breaks one condition: the target is already dead, the damage is too small to kill,
  // or the hit is not on the head.
  const NoHeadShotCase cases[] = {
      {"a head hit on a corpse", true, true, 40},
      {"a head hit it survives", false, true, 10},
      {"a killing torso hit", false, false, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new scene for each case keeps kills and counts from carrying over.
    SoldierWorld scene;
    scene.Frames(1);
    if (c.killFirst) {
      scene.enemyHealth->Kill();
      scene.Frames(1);
    }
    (c.onHead ? scene.enemyHead : scene.enemyTorso)->OnHit(SoldierWorld::Hit(c.damage));
    // Waiting past the one-second delay matters, since a zero read earlier would also fit a head
    // shot still to be counted.
    scene.StepSeconds(1.5);
    EXPECT_EQ(GameManager::Instance().HeadShot, 0);
    EXPECT_EQ(scene.world.prefs().GetInt(keys::kHeadshotCountAchivement), 0);
    EXPECT_LE(GameManager::Instance().TotalEnemyKilled, 1) << "a kill is counted once, whatever hits the corpse";
  }
}

}  // namespace
}  // namespace game
