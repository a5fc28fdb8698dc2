/*
 * Tests a gun by calling Fire by hand between stepped frames and reading its return value, its
 * ammunition and the hits logged by a wall. The fixture's tests step at 60 frames a second, so
 * fire rates and reload times turn into counts of frames. The spread test builds its own world
 * from a seed instead, so that two runs can be compared hit for hit. A gun subclass writes its
 * hooks into one list, which shows their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/platform/Log.h"
#include "framework/Gun.h"
#include "tests/framework/FrameworkScene.h"

namespace framework {
namespace {

using testing::FrameworkScene;
using testing::HitLog;

class WatchedGun : public Gun {
 public:
  std::vector<std::string> events;

 protected:
  void OnShotRaycast(engine::Vector3, engine::Vector3, const std::optional<engine::RaycastHit>& hit) override {
    events.push_back(hit ? "raycast hit" : "raycast miss");
  }
  void OnFired(const std::optional<HitRecord>& hit) override { events.push_back(hit ? "fired hit" : "fired miss"); }
  void OnGunFrame() override { events.push_back("frame"); }
};

class GunTest : public FrameworkScene {};

// 10 shots a second, 3 to a magazine, a 1 s reload, at half speed: the trigger held from the
// start shoots at 0, 0.1 and 0.2 s of game time, then the reload runs until 1.2 s.
TEST_F(GunTest, FireRateMagazineAndReloadFollowScaledTime) {
  world.SetTimeScale(0.5f);
  Gun* gun = world.CreateObject("Rifle")->AddComponent<Gun>();
  gun->fireRate = 10;
  gun->SetMagazineSize(3);
  gun->reloadTime = 1;
  std::vector<double> shotTimes;
  // Each frame adds 1/120 s of game time, so 300 frames give 2.5 s, well past the fifth shot at
  // 1.3 s; the limit ends the loop if the gun stops firing.
  for (int frame = 0; frame < 300 && shotTimes.size() < 5; ++frame) {
    Frames(1);
    if (gun->Fire({}, {0, 0, 1})) shotTimes.push_back(world.time().time);
    // This runs on every frame until the fourth shot, so it also checks that the reload is still
    // going while shots are refused.
    if (shotTimes.size() == 3) {
      EXPECT_TRUE(gun->isReloading()) << "the shot that empties the magazine starts the reload";
    }
  }
  ASSERT_EQ(shotTimes.size(), 5u);
  const double expected[] = {0.0, 0.1, 0.2, 1.2, 1.3};
  // Fire is tried once a frame, so a shot can come up to one scaled frame late.
  const double frameTime = kFrame * 0.5;
  for (std::size_t i = 0; i < shotTimes.size(); ++i) {
    EXPECT_NEAR(shotTimes[i] - shotTimes[0], expected[i], frameTime) << "shot " << i;
  }
  // Three shots emptied the magazine, the reload put 3 back, and shots four and five used 2 of
  // them.
  EXPECT_EQ(gun->ammo(), 1);
}

TEST_F(GunTest, AReloadRefillsOnlyWhatIsMissingAndNotTwice) {
  Gun* gun = world.CreateObject("Rifle")->AddComponent<Gun>();
  gun->SetMagazineSize(5);
  gun->reloadTime = 0.5f;
  EXPECT_FALSE(gun->Reload()) << "a full magazine needs none";
  Frames(1);
  ASSERT_TRUE(gun->Fire({}, {0, 0, 1}));
  EXPECT_TRUE(gun->Reload());
  EXPECT_FALSE(gun->Reload());
  Frames(1);
  EXPECT_FALSE(gun->Fire({}, {0, 0, 1})) << "no shot while reloading";
  // With the frame stepped above this makes 31 frames, just past the 0.5 s reload.
  Frames(30);
  EXPECT_FALSE(gun->isReloading());
  EXPECT_EQ(gun->ammo(), 5);
}

TEST_F(GunTest, AShotHitsTheColliderItMeetsAndTheHooksRunInOrder) {
  engine::GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({0, 0, 10});
  wall->AddComponent<engine::BoxCollider>(engine::Vector3{4, 4, 1});
  HitLog* log = wall->AddComponent<HitLog>();
  WatchedGun* gun = world.CreateObject("Rifle")->AddComponent<WatchedGun>();
  gun->damage = 12;
  gun->fireRate = 30;
  Frames(1);
  gun->events.clear();
  ASSERT_TRUE(gun->Fire({}, {0, 0, 1}));
  ASSERT_EQ(log->hits.size(), 1u);
  const HitRecord& hit = log->hits[0];
  EXPECT_EQ(hit.damage, 12);
  EXPECT_EQ(hit.hitType, HitType::Bullet);
  EXPECT_EQ(hit.target, wall);
  EXPECT_NEAR(hit.position.z, 9.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  // At 30 shots a second the gun needs 1/30 s between shots, which is two frames.
  Frames(2);
  ASSERT_TRUE(gun->Fire({}, {0, 0, -1}));
  EXPECT_EQ(log->hits.size(), 1u);
  EXPECT_EQ(gun->events, (std::vector<std::string>{"raycast hit", "fired hit", "frame", "frame", "raycast miss", "fired miss"}));
}

// Where 20 shots with 5 degrees of spread strike a wall 10 m away.
std::vector<engine::Vector3> SpreadPattern(std::uint64_t seed) {
  engine::World world(engine::Platform::Isolated(seed));
  engine::GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({0, 0, 10});
  // The wall reaches 10 m each way, far beyond the spread, so each shot that is fired leaves a
  // point.
  wall->AddComponent<engine::BoxCollider>(engine::Vector3{20, 20, 1});
  HitLog* log = wall->AddComponent<HitLog>();
  Gun* gun = world.CreateObject("Rifle")->AddComponent<Gun>();
  gun->spread = 5;
  // 1 ms between shots is less than a frame, so every step allows one, and 20 shots fit in the
  // default magazine of 30 without a reload.
  gun->fireRate = 1000;
  for (int i = 0; i < 20; ++i) {
    world.Step(1.0 / 60.0);
    gun->Fire({}, {0, 0, 1});
  }
  std::vector<engine::Vector3> points;
  for (const HitRecord& hit : log->hits) points.push_back(hit.position);
  return points;
}

TEST(GunSpreadTest, TheSameSeedGivesTheSameHitsWithinTheSpread) {
  const std::vector<engine::Vector3> first = SpreadPattern(7);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first, SpreadPattern(7));
  EXPECT_NE(first, SpreadPattern(8));
  // Up to 5 degrees each way on both axes, 9.5 m out.
  const float reach = 9.5f * std::tan(5.0f * 3.14159265f / 180.0f) + 0.05f;
  // Without this flag, a gun that ignored its spread would pass both limits with every hit dead
  // centre.
  bool anyOffAxis = false;
  for (const engine::Vector3& point : first) {
    EXPECT_LE(std::abs(point.x), reach);
    EXPECT_LE(std::abs(point.y), reach);
    anyOffAxis = anyOffAxis || std::abs(point.x) > 0.01f;
  }
  EXPECT_TRUE(anyOffAxis);
}

TEST_F(GunTest, BadSettingsAreRefusedWithALogLine) {
  engine::LogCapture log;
  Gun* gun = world.CreateObject("Rifle")->AddComponent<Gun>();
  gun->SetMagazineSize(0);
  EXPECT_EQ(gun->magazineSize(), 30);
  // Counted before the shot below, whose log line also contains the word "refused".
  EXPECT_EQ(log.Count("refused"), 1);
  Frames(1);
  EXPECT_FALSE(gun->Fire({}, {}));
  EXPECT_TRUE(log.Contains("refused a shot with no direction"));
  EXPECT_EQ(gun->ammo(), 30);
}

}  // namespace
}  // namespace framework
