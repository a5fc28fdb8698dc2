/*
 * Checks calls that a component schedules by operation name: when they run, how they repeat and
 * what ends them. Spawner records the frame number of each run, and the fixture steps a World in
 * fixed frames, so the expected lists are simply the frames on which calls came due.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Delays are multiples of this step, so a delay of 0.5 set before the first frame comes due on
// frame 5.
constexpr double kFrame = 0.1;

class Spawner : public Component {
 public:
  static void Describe(ComponentType::Builder& type) {
    // Invoke finds operations by these registered names, not by the C++ method names.
    type.Operation<&Spawner::spawnEnemy>("spawnEnemy").Operation<&Spawner::Tick>("Tick");
  }
  void spawnEnemy() {
    spawned.push_back(time().frameCount);
    CancelInvoke("spawnEnemy");
  }
  void Tick() { ticks.push_back(time().frameCount); }

  std::vector<std::int64_t> spawned;
  std::vector<std::int64_t> ticks;
};

class DelayedCallTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // These three members are initialised in declaration order, and each needs the one before it.
  World world;
  GameObject* object = world.CreateObject("Spawner");
  Spawner* spawner = object->AddComponent<Spawner>();
};

TEST_F(DelayedCallTest, InvokeRunsOnceWhenScaledTimeHasPassed) {
  spawner->Invoke("Tick", 0.3f);
  EXPECT_TRUE(spawner->IsInvoking("Tick"));
  world.SetTimeScale(0);
  Frames(10);
  world.SetTimeScale(1);
  Frames(10);
  // Ten frames at time scale 0 raise the frame count but not the scaled time, so the 0.3 delay
  // ends three frames later, on frame 13.
  EXPECT_EQ(spawner->ticks, (std::vector<std::int64_t>{13}));
  EXPECT_FALSE(spawner->IsInvoking("Tick"));
}

TEST_F(DelayedCallTest, RepeatingCallKeepsItsPeriodUntilCancelled) {
  spawner->InvokeRepeating("Tick", 0.1f, 0.2f);
  Frames(6);
  // The first run comes after 0.1, on frame 1, and the next ones 0.2 apart, on frames 3 and 5.
  EXPECT_EQ(spawner->ticks, (std::vector<std::int64_t>{1, 3, 5}));
  spawner->CancelInvoke("Tick");
  Frames(6);
  EXPECT_EQ(spawner->ticks.size(), 3u);
}

TEST_F(DelayedCallTest, CallThatCancelsItsOwnNameEndsEveryPendingCallOfIt) {
  spawner->Invoke("spawnEnemy", 0.1f);
  spawner->Invoke("spawnEnemy", 0.5f);
  spawner->InvokeRepeating("spawnEnemy", 0.3f, 1);
  spawner->Invoke("Tick", 0.5f);
  Frames(10);
  // The run on frame 1 cancels its own name, which also drops the single call due at 0.5 and the
  // repeating one due at 0.3. Tick has another name and still runs on frame 5.
  EXPECT_EQ(spawner->spawned, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(spawner->ticks, (std::vector<std::int64_t>{5}));
}

TEST_F(DelayedCallTest, CancelAllAndDestructionEndTheCalls) {
  spawner->InvokeRepeating("Tick", 0, 0.1f);
  spawner->Invoke("spawnEnemy", 0.2f);
  spawner->CancelInvoke();
  EXPECT_FALSE(spawner->IsInvoking("Tick"));
  EXPECT_FALSE(spawner->IsInvoking("spawnEnemy"));

  Spawner* other = world.CreateObject("Other")->AddComponent<Spawner>();
  other->InvokeRepeating("Tick", 0, 0.1f);
  Frames(1);
  world.Destroy(&other->gameObject());
  Frames(5);
  EXPECT_TRUE(spawner->ticks.empty());
}

TEST_F(DelayedCallTest, CallsRunOnInactiveObjects) {
  spawner->Invoke("Tick", 0.1f);
  object->SetActive(false);
  Frames(2);
  EXPECT_EQ(spawner->ticks, (std::vector<std::int64_t>{1}));
}

TEST_F(DelayedCallTest, UnknownOperationAndNonPositivePeriodAreRefused) {
  LogCapture log;
  spawner->Invoke("Nothing", 1);
  spawner->InvokeRepeating("Tick", 0, 0);
  EXPECT_FALSE(spawner->IsInvoking("Nothing"));
  EXPECT_FALSE(spawner->IsInvoking("Tick"));
  EXPECT_TRUE(log.Contains("no such operation"));
  EXPECT_TRUE(log.Contains("the period must be positive"));
}

}  // namespace
}  // namespace engine
