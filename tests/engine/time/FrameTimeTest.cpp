/*
 * Checks the world's clocks, its fixed steps and the FrameDriver that feeds it frame times.
 * World::Step turns one real frame time into an unscaled time, capped per frame, and a scaled
 * time, which drives the fixed steps. Small systems count the calls they get from the world. The
 * driver tests then check that a fixed, a measured and a refused frame time arrive in the same
 * clocks.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

class StepCounter : public FrameSystem {
 public:
  void FixedStep(World&, float seconds) override {
    ++steps;
    lastStep = seconds;
  }
  int steps = 0;
  float lastStep = 0;
};

TEST(FrameTimeTest, ScaledAndUnscaledClocksAndTheCapOnOneFrame) {
  World world;
  world.SetTimeScale(0.5f);
  world.Step(0.1);
  world.Step(2.0);  // a stall counts for the cap only
  // The first frame counts in full. The second adds only maximumDeltaTime to the unscaled clock
  // and half of that to the scaled one, while realtimeSinceStartup takes the full 0.1 + 2.0.
  const FrameTime& time = world.time();
  EXPECT_EQ(time.frameCount, 2);
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime, time.maximumDeltaTime);
  EXPECT_FLOAT_EQ(time.deltaTime, time.maximumDeltaTime * 0.5f);
  EXPECT_NEAR(time.unscaledTime, 0.1 + time.maximumDeltaTime, 1e-6);
  EXPECT_NEAR(time.time, (0.1 + time.maximumDeltaTime) * 0.5, 1e-6);
  EXPECT_NEAR(time.realtimeSinceStartup, 2.1, 1e-9);
}

TEST(FrameTimeTest, NegativeScaleAndFrameTimesAreRefused) {
  World world;
  LogCapture log;
  world.SetTimeScale(-1);
  world.SetFixedDeltaTime(0);
  // Both refused calls write a line, and the scale stays at its default of 1.
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(log.Count("refused"), 2);
  // A negative frame time counts as 0, so no clock runs backwards.
  world.Step(-5);
  EXPECT_EQ(world.time().deltaTime, 0);
  EXPECT_EQ(world.time().realtimeSinceStartup, 0);
}

TEST(FrameTimeTest, FixedStepsFollowScaledTimeAndCarryTheRemainder) {
  World world;
  StepCounter counter;
  world.AddSystem(counter);
  world.Step(0.05);  // 2 steps of 0.02, 0.01 carried
  EXPECT_EQ(counter.steps, 2);
  // The 0.01 carried over and this 0.01 make up one more step of 0.02.
  world.Step(0.01);
  EXPECT_EQ(counter.steps, 3);
  world.SetTimeScale(0);
  world.Step(0.1);
  EXPECT_EQ(counter.steps, 3) << "physics stands still with the time scale at 0";
  EXPECT_FLOAT_EQ(counter.lastStep, 0.02f);
  world.RemoveSystem(counter);
  world.SetTimeScale(1);
  // This frame would be worth five steps of 0.02 if the counter were still registered.
  world.Step(0.1);
  EXPECT_EQ(counter.steps, 3);
}

// Makes another subsystem the first time it reads input, as a tween's completion may.
class LateSystem : public WorldSubsystem, public FrameSystem {
 public:
  explicit LateSystem(World& world) { world.AddSystem(*this); }
  void BeginFrame(World&) override { ++reads; }
  int reads = 0;
};
class EarlySystem : public WorldSubsystem, public FrameSystem {
 public:
  explicit EarlySystem(World& world) { world.AddSystem(*this); }
  // The first call creates LateSystem, whose constructor adds it to the world while the world is
  // going through its systems. Later calls find the existing one.
  void BeginFrame(World& world) override { world.Subsystem<LateSystem>(); }
};

TEST(FrameTimeTest, SystemAddedWhileSystemsRunJoinsSafely) {
  World world;
  world.Subsystem<EarlySystem>();
  world.Step(0.01);
  world.Step(0.01);
  // Leaves open whether the new system first runs in the frame that added it or in the next: one
  // or two reads both pass.
  EXPECT_GE(world.Subsystem<LateSystem>().reads, 1);
}

TEST(FrameDriverTest, FixedDriverStepsItsFrameTimeUntilTheWorldQuits) {
  World world;
  FrameDriver driver = FrameDriver::Fixed(0.25);
  EXPECT_EQ(driver.Run(world, 4), 4);
  EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup, 1.0);

  world.Quit();
  // Once the world has quit, neither call below makes a step, so the frame count stays at 4.
  EXPECT_FALSE(driver.RunFrame(world));
  EXPECT_EQ(driver.Run(world, 0), 0);
  EXPECT_EQ(world.time().frameCount, 4);
}

TEST(FrameDriverTest, RealtimeDriverFeedsMeasuredNonNegativeTimes) {
  World world;
  FrameDriver driver = FrameDriver::Realtime();
  driver.Run(world, 3);
  // Measured times differ from run to run, so only the frame count is exact and the times are
  // checked against bounds.
  EXPECT_EQ(world.time().frameCount, 3);
  EXPECT_GT(world.time().realtimeSinceStartup, 0);
  EXPECT_GE(world.time().unscaledDeltaTime, 0);
}

TEST(FrameDriverTest, BadFixedFrameTimeFallsBackToSixtyPerSecond) {
  LogCapture log;
  World world;
  // The refused 0 is replaced by 1/60 of a second, which the one frame adds to the clock.
  FrameDriver::Fixed(0).RunFrame(world);
  EXPECT_NEAR(world.time().realtimeSinceStartup, 1.0 / 60, 1e-12);
  EXPECT_TRUE(log.Contains("refused"));
}

}  // namespace
}  // namespace engine
