/*
 * Checks when routines, the coroutines a Behaviour starts, run, resume and end. Sequencer's
 * routines write their steps with the frame number to a log shared with the fixture, so comparing
 * the log checks both order and timing. The tests start routines by value or by registered name,
 * step the world in fixed frames, and stop them by name, by id, by deactivation or by destruction.
 * FrameCounter covers the other side: that coroutine frames still waiting are destroyed with their
 * world.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "tests/engine/core/EventLog.h"

namespace engine {
namespace {

using testing::EventLog;
using testing::MakeEventLog;
using Events = std::vector<std::string>;

// Seconds per frame, so at time scale 1 a wait of 0.2 lasts two frames and one of 0.3 lasts three.
constexpr double kFrame = 0.1;

// Routines with recognisable steps; each writes "<step>@<frame>" to the log.
class Sequencer : public Behaviour {
 public:
  explicit Sequencer(EventLog log) : log_(std::move(log)) {}
  // StartRoutine and StopRoutine with a string find routines by the names registered here. The
  // other routines have no name and are started by passing the Routine they return.
  static void Describe(ComponentType::Builder& type) {
    type.Operation<&Sequencer::Blink>("Blink").Operation<&Sequencer::Countdown>("Countdown");
  }

  Routine Waits(double seconds, std::string label) {
    Note(label + " begin");
    co_await Wait(seconds);
    Note(label + " end");
  }
  Routine WaitsRealtime(double seconds) {
    co_await WaitRealtime(seconds);
    Note("realtime end");
  }
  // With a count of 0 the loop never awaits, so the routine finishes inside StartRoutine.
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Note("frame " + std::to_string(i));
      co_await NextFrame();
    }
  }
  // Has no end of its own; it runs until something stops it or its owner goes away.
  Routine Blink() {
    while (true) {
      Note("blink");
      co_await Wait(0.2);
    }
  }
  Routine Countdown(int from) {
    for (int i = from; i > 0; --i) {
      Note("count " + std::to_string(i));
      co_await NextFrame();
    }
  }
  Routine Outer() {
    Note("outer begin");
    co_await Waits(0.2, "inner");
    Note("outer end");
  }
  Routine StopsItself() {
    Note("before stop");
    // Stopping does not cut off the running body: it goes on to the next co_await and is not
    // resumed from there, so the last Note is not reached.
    StopAllRoutines();
    co_await NextFrame();
    Note("never");
  }

  void Note(const std::string& text) {
    // Steps written before the world has made its first step carry frame 0.
    log_->push_back(text + "@" + std::to_string(time().frameCount));
  }

 private:
  // Refers to the same list as the fixture's events, which is how the tests see what the routines
  // wrote.
  EventLog log_;
};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  World world;
  EventLog events = MakeEventLog();
  GameObject* object = world.CreateObject("Sequencer");
  Sequencer* sequencer = object->AddComponent<Sequencer>(events);
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitAndResumesWhenScaledTimeHasPassed) {
  Frames(1);
  sequencer->StartRoutine(sequencer->Waits(0.3, "w"));
  EXPECT_EQ(*events, (Events{"w begin@1"}));
  // The wait began at frame 1 and lasts three frames, so it is due at frame 4. These two frames
  // only reach frame 3.
  Frames(2);
  EXPECT_EQ(events->size(), 1u);
  Frames(1);
  EXPECT_EQ(*events, (Events{"w begin@1", "w end@4"}));
}

TEST_F(RoutineTest, WaitShorterThanAFrameEndsAtTheNextFrame) {
  // A wait of 0 still suspends until the next frame, and 0.1 is exactly one frame long, so all
  // three values end at the same frame.
  for (double seconds : {0.0, 0.01, 0.1}) {
    events->clear();
    sequencer->StartRoutine(sequencer->Waits(seconds, "short"));
    const auto startFrame = world.time().frameCount;
    Frames(1);
    EXPECT_EQ(events->back(), "short end@" + std::to_string(startFrame + 1)) << "wait of " << seconds;
  }
}

TEST_F(RoutineTest, ScaledWaitHoldsWhileTimeIsStoppedRealtimeWaitDoesNot) {
  sequencer->StartRoutine(sequencer->Waits(2, "scaled"));
  sequencer->StartRoutine(sequencer->WaitsRealtime(1));
  world.SetTimeScale(0);
  // At time scale 0 the scaled wait makes no progress in these 100 frames, while the realtime wait
  // of 1 second ends after ten frames of 0.1.
  Frames(100);
  EXPECT_EQ(*events, (Events{"scaled begin@0", "realtime end@10"}));
  world.SetTimeScale(1);
  // The whole 2 seconds are still to come, which is 20 frames at scale 1: after 19 it still waits,
  // and the next one is frame 120.
  Frames(19);
  EXPECT_EQ(events->size(), 2u);
  Frames(1);
  EXPECT_EQ(events->back(), "scaled end@120");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  sequencer->StartRoutine(sequencer->Frames(3));
  // Frame 0 was logged inside StartRoutine, so the third step only resumes the routine to leave
  // its loop and adds no line.
  Frames(3);
  EXPECT_EQ(*events, (Events{"frame 0@0", "frame 1@1", "frame 2@2"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
  sequencer->StartRoutine(sequencer->Outer());
  // The inner routine begins at once, in the outer one's frame, and the outer one goes on in the
  // very frame the inner one ends.
  Frames(2);
  EXPECT_EQ(*events, (Events{"outer begin@0", "inner begin@0", "inner end@2", "outer end@2"}));
}

TEST_F(RoutineTest, StartedAndStoppedByName) {
  sequencer->StartRoutine("Blink");
  sequencer->StartRoutine("Countdown", 3);
  Frames(2);
  // Blink has written at frames 0 and 2 by now; its next line would come at frame 4, within the
  // four frames below.
  sequencer->StopRoutine("Blink");
  Frames(4);
  EXPECT_EQ(*events, (Events{"blink@0", "count 3@0", "count 2@1", "count 1@2", "blink@2"}));
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnlyOnThisComponent) {
  Sequencer* other = world.CreateObject("Other")->AddComponent<Sequencer>(events);
  sequencer->StartRoutine("Blink");
  sequencer->StartRoutine("Blink");
  other->StartRoutine("Blink");
  // Drops the three blinks written at the start, so what follows shows only the routines that
  // survive the stop.
  events->clear();
  sequencer->StopRoutine("Blink");
  Frames(2);
  EXPECT_EQ(*events, (Events{"blink@2"}));
}

TEST_F(RoutineTest, StoppedById) {
  const RoutineId id = sequencer->StartRoutine(sequencer->Waits(0.5, "w"));
  EXPECT_TRUE(sequencer->IsRoutineRunning(id));
  sequencer->StopRoutine(id);
  EXPECT_FALSE(sequencer->IsRoutineRunning(id));
  // The wait would have ended at frame 5, so ten frames are enough to show that it was dropped.
  Frames(10);
  EXPECT_EQ(*events, (Events{"w begin@0"}));
  EXPECT_FALSE(sequencer->StartRoutine(sequencer->Frames(0))) << "a routine that never waits has no id";
}

TEST_F(RoutineTest, DeactivationAndDestructionEndEveryRoutine) {
  sequencer->StartRoutine("Blink");
  sequencer->StartRoutine(sequencer->Frames(10));
  object->SetActive(false);
  // Activating the object again does not bring back the routines that deactivation ended.
  object->SetActive(true);
  Frames(5);
  EXPECT_EQ(*events, (Events{"blink@0", "frame 0@0"}));

  events->clear();
  sequencer->StartRoutine("Blink");
  world.Destroy(object);
  // Blink started at frame 5 and would write again at frame 7 if it outlived its object.
  Frames(5);
  EXPECT_EQ(*events, (Events{"blink@5"}));
}

TEST_F(RoutineTest, DisablingTheBehaviourDoesNotStopItsRoutines) {
  sequencer->StartRoutine(sequencer->Frames(2));
  // Only the behaviour is disabled; its object stays active, and that is what keeps the routine
  // going.
  sequencer->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(*events, (Events{"frame 0@0", "frame 1@1"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  sequencer->StartRoutine(sequencer->StopsItself());
  Frames(3);
  EXPECT_EQ(*events, (Events{"before stop@0"}));
}

TEST_F(RoutineTest, StartOnAnInactiveObjectOrUnknownNameIsLoggedAndRunsNothing) {
  LogCapture log;
  sequencer->StartRoutine("Nothing");
  EXPECT_TRUE(log.Contains("no such operation"));
  object->SetActive(false);
  // Frames(3) creates its coroutine before StartRoutine refuses it, so the empty log below also
  // shows that a routine's body does not run until it is started.
  EXPECT_FALSE(sequencer->StartRoutine(sequencer->Frames(3)));
  EXPECT_TRUE(log.Contains("is inactive"));
  EXPECT_TRUE(events->empty());
}

// Counts how many of its routines' frames have been destroyed: each frame holds a guard that
// counts on its way out, so a frame the world leaks or destroys twice shows in the count.
class FrameCounter : public Behaviour {
 public:
  explicit FrameCounter(int& destroyed) : destroyed_(destroyed) {}

  Routine WaitsLong() {
    // A local of the coroutine, so it lives in the coroutine frame and is destroyed with it, even
    // when the body never gets past the wait.
    const Guard guard{destroyed_};
    co_await Wait(100);
  }
  Routine AwaitsWaitsLong() {
    const Guard guard{destroyed_};
    // Two frames exist while this waits, its own and the awaited routine's, and each holds a
    // guard.
    co_await WaitsLong();
  }

 private:
  struct Guard {
    int& destroyed;
    ~Guard() { ++destroyed; }
  };
  int& destroyed_;
};

TEST_F(RoutineTest, WorldTeardownDestroysTheFramesOfWaitingRoutines) {
  // Declared outside the block because the guards write to it while local is being destroyed.
  int destroyed = 0;
  {
    World local;
    auto* owner = local.CreateObject("Owner")->AddComponent<FrameCounter>(destroyed);
    owner->StartRoutine(owner->WaitsLong());
    owner->StartRoutine(owner->AwaitsWaitsLong());
    // A routine started by name is torn down the same way; the sanitizer build checks its frame.
    local.CreateObject("Sequencer")->AddComponent<Sequencer>(events)->StartRoutine("Blink");
    local.Step(kFrame);
    // Both waits last 100 seconds, far beyond this one frame, so later counts come from the
    // teardown.
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 3);  // the lone waiter, and the outer routine with the one it awaits
}

}  // namespace
}  // namespace engine
