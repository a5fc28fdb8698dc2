#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/Log.h"
#include "framework/EnemyFire.h"
#include "tests/framework/FightScene.h"
#include "tests/framework/FrameworkScene.h"

namespace framework {
namespace {

using testing::HitLog;

class GatedFire : public EnemyFire {
 public:
  bool allowOpen = true;
  bool allowFrame = true;

 protected:
  bool OnOpenFireRequested() override { return allowOpen; }
  bool OnFireFrame() override { return allowFrame; }
};

// A shooter at the origin with a rifle (10 shots a second) and a wall `distance` ahead as target,
// aimed at straight ahead, level with the shooter's aim.
struct Range {
  explicit Range(float distance, std::uint64_t seed = 1) : field(seed) {
    engine::GameObject* wall = field.world.CreateObject("Wall");
    wall->transform().SetPosition({0, 0, distance + 0.5f});
    wall->AddComponent<engine::BoxCollider>(engine::Vector3{40, 40, 1});
    hits = wall->AddComponent<HitLog>();
    motor = field.PlaceArmed("Shooter", {}, "Enemy");
    gun = motor->gameObject().GetComponentInChildren<Gun>(true);
    gun->fireRate = 10;
    gun->SetMagazineSize(100);
    fire = motor->gameObject().AddComponent<GatedFire>();
    fire->SetTarget(wall);
    fire->SetAimHeight(1.5f);
    fire->aimError = 0;
    motor->gameObject().SetActive(true);
    field.Frames(1);
  }
  // Scaled times of the shots over `seconds`.
  std::vector<double> ShotTimes(double seconds) {
    std::vector<double> times;
    for (int frame = 0; frame < std::lround(seconds * 60); ++frame) {
      const int before = gun->ammo();
      field.Frames(1);
      if (gun->ammo() < before) times.push_back(field.world.time().time);
    }
    return times;
  }

  testing::FightField field;
  HitLog* hits = nullptr;
  CharacterMotor* motor = nullptr;
  Gun* gun = nullptr;
  GatedFire* fire = nullptr;
};

TEST(EnemyFireTest, OpenFireShootsBurstsWithPausesUntilFireIsClosed) {
  Range range(10);
  range.fire->burstShots = 3;
  range.fire->burstPause = 1;
  EXPECT_EQ(range.motor->equippedSlot(), 0);
  range.motor->gameObject().SendMessage("ToOpenFire");
  EXPECT_TRUE(range.fire->isFiring());
  EXPECT_EQ(range.motor->equippedSlot(), 1) << "opening fire takes the weapon out";
  const std::vector<double> shots = range.ShotTimes(2.5);
  ASSERT_GE(shots.size(), 6u);
  EXPECT_NEAR(shots[1] - shots[0], 0.1, 0.02);
  EXPECT_NEAR(shots[2] - shots[1], 0.1, 0.02);
  EXPECT_GE(shots[3] - shots[2], 1.0) << "the pause after a burst";
  EXPECT_LT(shots[3] - shots[2], 1.1);
  EXPECT_NEAR(shots[5] - shots[3], 0.2, 0.02);
  EXPECT_EQ(range.hits->hits.size(), shots.size());

  range.motor->gameObject().SendMessage("ToCloseFire");
  EXPECT_TRUE(range.ShotTimes(1).empty());
  EXPECT_FALSE(range.motor->isFiring());
}

// The largest sideways miss of 40 shots, with 5 cm of error per metre.
float WidestMiss(float distance, std::uint64_t seed) {
  Range range(distance, seed);
  range.fire->aimError = 0.05f;
  range.fire->burstShots = 1000;
  range.motor->gameObject().SendMessage("ToOpenFire");
  range.ShotTimes(4.2);
  EXPECT_GE(range.hits->hits.size(), 40u);
  float widest = 0;
  for (const HitRecord& hit : range.hits->hits) widest = std::max(widest, std::abs(hit.position.x));
  return widest;
}

// The widest a miss can land on the wall's face: the error reaches 5 cm per metre to the target
// (the wall's centre, half a metre beyond the face) on each axis, and an aim point pulled nearer
// by the error spreads further at the face.
float Reach(float distance) {
  const float error = 0.05f * (distance + 0.5f);
  return error * distance / (distance + 0.5f - error);
}

TEST(EnemyFireTest, AimErrorGrowsWithTheDistanceAndFollowsTheSeed) {
  const float near = WidestMiss(5, 3);
  const float far = WidestMiss(20, 3);
  EXPECT_GT(near, 0.05f);
  EXPECT_LE(near, Reach(5));
  EXPECT_GT(far, 2.5f * near);
  EXPECT_LE(far, Reach(20));
  EXPECT_EQ(far, WidestMiss(20, 3));
  EXPECT_NE(far, WidestMiss(20, 4));
}

TEST(EnemyFireTest, HooksRefuseTheOrderOrHoldFireForAFrame) {
  Range range(10);
  range.fire->allowOpen = false;
  range.fire->ToOpenFire();
  EXPECT_FALSE(range.fire->isFiring());
  EXPECT_TRUE(range.ShotTimes(0.5).empty());

  range.fire->allowOpen = true;
  range.fire->burstShots = 5;
  range.fire->ToOpenFire();
  EXPECT_EQ(range.ShotTimes(0.15).size(), 2u);
  EXPECT_EQ(range.fire->burstCount(), 2);
  range.fire->allowFrame = false;
  range.motor->AimAt({7, 7, 7});
  EXPECT_TRUE(range.ShotTimes(0.5).empty());
  EXPECT_EQ(range.fire->burstCount(), 0) << "held fire starts the burst again";
  EXPECT_EQ(range.motor->aimPoint(), (engine::Vector3{7, 7, 7})) << "and aims nowhere";
  range.fire->allowFrame = true;
  EXPECT_EQ(range.ShotTimes(1).size(), 5u) << "a whole burst of five, then the pause";
}

}  // namespace
}  // namespace framework
