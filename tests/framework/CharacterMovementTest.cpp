/*
 * Steps a small fight scene frame by frame to check how CharacterMovement follows a path, tells of
 * arrival, stops, answers posture messages and refuses bad orders. A recording subclass appends to
 * lists from its overridden hooks, and the tests read those lists once the frames have run.
 * Characters are placed, given a speed of 4 m/s and a movement component, and activated last, so
 * expected times follow from path lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "framework/CharacterMovement.h"
#include "tests/framework/FightScene.h"

namespace framework {
namespace {

class WatchedMovement : public CharacterMovement {
 public:
  std::vector<bool> movingAtFrameHook;
  std::vector<double> arrivals;
  // How many frame hooks had run at each arrival.
  std::vector<std::size_t> frameHooksAtArrival;
  std::vector<std::string> triggers;
  // Whether the motor was known at each wake hook.
  std::vector<bool> motorAtWake;

 protected:
  void OnMovementAwake() override { motorAtWake.push_back(motor() != nullptr); }
  void OnMovementFrame() override { movingAtFrameHook.push_back(isMoving()); }
  void OnArrival() override {
    arrivals.push_back(time().time);
    // The list's size is the number of hooks run so far, so size minus one is the index of the
    // latest hook entry before this arrival.
    frameHooksAtArrival.push_back(movingAtFrameHook.size());
  }
  void OnMovementTriggerEnter(engine::Collider& other) override { triggers.push_back(other.gameObject().name()); }
};

class CharacterMovementTest : public testing::FightScene {
 protected:
  // A soldier running 4 m/s, with a body collider on its root for triggers to meet.
  WatchedMovement* PlaceWalker() {
    CharacterMotor* motor = PlaceArmed("Walker", {}, "Enemy");
    motor->moveSpeed = 4;
    motor->gameObject().AddComponent<engine::CapsuleCollider>(0.3f, 1.6f)->SetCenter({0, 0.8f, 0});
    WatchedMovement* movement = motor->gameObject().AddComponent<WatchedMovement>();
    motor->gameObject().SetActive(true);
    return movement;
  }
};

struct PaceCase {
  const char* pace;
  float speed;
  double arrival;
};

// A path of 8 m: (0,0,4) then (4,0,4).
TEST_F(CharacterMovementTest, APathIsFollowedPointByPointAtRunOrWalkSpeedAndArrivalIsToldOnce) {
  // The 8 m take 2 s at 4 m/s; the 4 s expected for walking mean half that speed.
  const PaceCase cases[] = {{"run", CharacterMotor::kRunSpeed, 2}, {"walk", CharacterMotor::kWalkSpeed, 4}};
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.pace);
    // A fresh field restarts the clock, so the world time noted at arrival compares directly with
    // the case's travel time.
    testing::FightField field;
    CharacterMotor* motor = field.PlaceArmed("Walker", {}, "Enemy");
    motor->moveSpeed = 4;
    WatchedMovement* movement = motor->gameObject().AddComponent<WatchedMovement>();
    motor->gameObject().SetActive(true);
    movement->MoveAlong({{0, 0, 4}, {4, 0, 4}}, c.speed);
    EXPECT_TRUE(movement->isMoving());
    EXPECT_EQ(movement->destination(), (engine::Vector3{4, 0, 4}));
    // Half the time covers 4 m, exactly the first leg, so the walker should be at the corner.
    field.Seconds(c.arrival / 2);
    EXPECT_NEAR(movement->transform().position().z, 4, 0.1f) << "the first point first";
    EXPECT_NEAR(movement->transform().position().x, 0, 0.1f);
    // The extra 0.1 s absorbs frame rounding, yet the end position must match exactly, with no
    // overshoot.
    field.Seconds(c.arrival / 2 + 0.1);
    EXPECT_EQ(movement->transform().position(), (engine::Vector3{4, 0, 4}));
    EXPECT_TRUE(movement->hasArrived());
    EXPECT_FALSE(movement->isMoving());
    ASSERT_EQ(movement->arrivals.size(), 1u);
    EXPECT_NEAR(movement->arrivals[0], c.arrival, 0.05);
    field.Seconds(1);
    EXPECT_EQ(movement->arrivals.size(), 1u);
  }
}

TEST_F(CharacterMovementTest, TheFrameHookRunsBeforeTheStepAndTriggersReachTheirHook) {
  WatchedMovement* movement = PlaceWalker();
  EXPECT_EQ(movement->motorAtWake, std::vector<bool>{true}) << "the wake hook runs once, the motor already found";
  engine::GameObject* zone = world.CreateObject("Zone");
  zone->transform().SetPosition({0, 1, 3});
  // One metre deep around z 3, the box spans z 2.5 to 3.5 and lies across the walk from z 0 to 6.
  engine::BoxCollider* box = zone->AddComponent<engine::BoxCollider>(engine::Vector3{4, 2, 1});
  box->SetIsTrigger(true);
  movement->MoveTo({0, 0, 6});
  // Six metres take 1.5 s, which leaves about half a second of frame hooks after arrival for the
  // last check to read.
  Seconds(2);
  EXPECT_EQ(movement->triggers, std::vector<std::string>{"Zone"});
  ASSERT_EQ(movement->arrivals.size(), 1u);
  const std::size_t hooks = movement->frameHooksAtArrival[0];
  // A count of zero would wrap the unsigned index below.
  ASSERT_GE(hooks, 1u);
  EXPECT_TRUE(movement->movingAtFrameHook[hooks - 1]) << "the arrival frame's hook ran before its step";
  EXPECT_FALSE(movement->movingAtFrameHook.back());
}

TEST_F(CharacterMovementTest, PostureOrdersCrouchTheMotorAndStopKeepsItWhereItIs) {
  WatchedMovement* movement = PlaceWalker();
  CharacterMotor* motor = movement->motor();
  movement->gameObject().SendMessage("ToCrouch");
  EXPECT_TRUE(motor->isCrouching());
  movement->gameObject().SendMessage("ToStopCrouching");
  EXPECT_FALSE(motor->isCrouching());
  movement->MoveTo({0, 0, 10});
  // About 2 m of the 10 are covered by now, so Stop comes mid-path and must not count as an
  // arrival.
  Seconds(0.5);
  movement->Stop();
  const engine::Vector3 stopped = movement->transform().position();
  Seconds(0.5);
  EXPECT_EQ(movement->transform().position(), stopped);
  EXPECT_FALSE(movement->hasArrived());
  EXPECT_TRUE(movement->arrivals.empty());
}

TEST_F(CharacterMovementTest, ABadPathIsRefusedWithALogLine) {
  WatchedMovement* movement = PlaceWalker();
  engine::LogCapture log;
  // One NaN point spoils the whole path: the walker must not set off even for the valid first
  // point.
  movement->MoveAlong({{0, 0, 1}, {std::nanf(""), 0, 0}});
  movement->MoveTo({0, 0, 1}, 0);
  EXPECT_EQ(log.Count("refused a path"), 2);
  EXPECT_FALSE(movement->isMoving());
}

}  // namespace
}  // namespace framework
