/*
 * Runs the analytics handler inside a stepped world against a simulated device, and checks which
 * events reach the event file and what is logged. StartDevice configures the Services subsystem
 * first, AddHandler then attaches the handler, and world steps carry the dependency check forward
 * until isReady is settled. The outcome is read back from three places: the recorded events, the
 * number of fix attempts and the captured log. FirebaseHandler::instance is static, so it is
 * reached without going through the fixture's world.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/services/FirebaseHandler.h"
#include "game/services/Services.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/DependencyStatus.h"
#include "tests/game/services/ServicesTesting.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using sdk::DependencyStatus;
using Names = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60;

// A world whose analytics SDK runs on the device that StartDevice describes, writes its events to
// a folder of the test's own and answers every step by the next frame.
class FirebaseHandlerTest : public ::testing::Test {
 protected:
  void StartDevice(DependencyStatus status, DependencyStatus afterFix = DependencyStatus::Available) {
    sdk::AnalyticsSettings device;
    device.status = status;
    device.statusAfterFix = afterFix;
    device.stepDelay = 0ms;
    Services::Setup setup;
    setup.dataFolder = folder.path();
    setup.analytics = device;
    setup.repeatable = true;
    services.Configure(setup);
  }
  FirebaseHandler* AddHandler(const std::string& name) {
    return world.CreateObject(name)->AddComponent<FirebaseHandler>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  Names Events() { return testing::RecordedEvents(services.analytics().eventFile()); }

  // Members are built in this order and destroyed in reverse. The capture therefore covers the
  // world's whole life, the folder outlasts the world that writes into it, and services can bind
  // to a world that already exists.
  engine::LogCapture log;
  testsupport::TempFolder folder;
  engine::World world;
  Services& services = world.Subsystem<Services>();
};

TEST_F(FirebaseHandlerTest, EventsBeforeTheCheckHasSucceededAreDroppedAndLaterOnesWritten) {
  StartDevice(DependencyStatus::Available);
  FirebaseHandler* handler = AddHandler("Analytics");
  EXPECT_EQ(FirebaseHandler::instance.get(), handler);

  // The first frame starts the handler and the second runs the check, so isReady is still false
  // after both. The two af_inters events sent here must be missing from the file at the end.
  for (int frame = 0; frame < 2; ++frame) {
    world.Step(kFrame);
    handler->LogCustomEvent("af_inters");
    EXPECT_FALSE(handler->isReady) << "frame " << frame;
  }
  world.Step(kFrame);
  ASSERT_TRUE(handler->isReady) << "checked one frame after it started, answered by the next";
  handler->LogCustomEvent("af_reward");
  // SendMessage finds the method by its name in a string, so renaming LogCustomEvent on the
  // handler alone would break this call at run time, not at compile time.
  ASSERT_TRUE(handler->gameObject().SendMessage("LogCustomEvent", "Ch_1_Lvl_2")) << "answers by name";

  EXPECT_EQ(Events(), (Names{"af_reward", "Ch_1_Lvl_2"}));
  // Dropping an event is silent: the two early calls leave no line in the log.
  EXPECT_TRUE(log.Lines().empty());
}

// One device and the outcome expected of it: found answers the first check, and afterFix answers
// the check that follows a fix.
struct CheckCase {
  const char* name;
  DependencyStatus found;
  DependencyStatus afterFix;
  bool ready;
  int fixes;
  Names errors;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// place of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class FirebaseCheckTest : public FirebaseHandlerTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(FirebaseCheckTest, AFailedCheckIsFixedOnceAndTheSecondCheckDecides) {
  const CheckCase& c = GetParam();
  StartDevice(c.found, c.afterFix);
  FirebaseHandler* handler = AddHandler("Analytics");
  Frames(30);

  EXPECT_EQ(handler->isReady, c.ready);
  EXPECT_EQ(services.analytics().fixAttempts(), c.fixes);
  EXPECT_EQ(log.Lines(), c.errors);
  handler->LogCustomEvent("af_AOA");
  // A handler that never became ready drops the event, so the expected list is empty.
  EXPECT_EQ(Events(), c.ready ? Names{"af_AOA"} : Names{});
}

// UpdateRequired followed by Available gives one fix, a ready handler and no error. Missing
// followed by Disabled also gives one fix, but the error names Disabled, the second answer.
// AvailableAtOnce has Missing as its afterFix, which would show if a fix ran without need.
INSTANTIATE_TEST_SUITE_P(
    Devices, FirebaseCheckTest,
    ::testing::Values(
        CheckCase{"AvailableAtOnce", DependencyStatus::Available, DependencyStatus::Missing, true, 0, {}},
        CheckCase{"FixedByTheFix", DependencyStatus::UpdateRequired, DependencyStatus::Available, true, 1, {}},
        CheckCase{"BeyondRepair", DependencyStatus::Missing, DependencyStatus::Disabled, false, 1,
                  {"Could not resolve all analytics dependencies: Disabled"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(FirebaseHandlerTest, OnlyTheFirstHandlerSurvivesAndTheCheckRunsOnce) {
  // A device that can never be fixed makes every check visible: one fix and one line each.
  StartDevice(DependencyStatus::Missing, DependencyStatus::Missing);
  FirebaseHandler* first = AddHandler("Analytics");
  Frames(2);
  world.RequestSceneSwitch("MainMenu");
  Frames(1);
  ASSERT_EQ(world.Find("Analytics"), &first->gameObject()) << "kept across the scene change";

  AddHandler("MenuAnalytics");
  Frames(1);
  EXPECT_EQ(world.Find("MenuAnalytics"), nullptr) << "removed itself when it woke";
  EXPECT_EQ(FirebaseHandler::instance.get(), first);
  // Enough frames for a second check to show itself: had MenuAnalytics started one, the fix count
  // and the line count would both be 2.
  Frames(30);
  EXPECT_EQ(services.analytics().fixAttempts(), 1);
  EXPECT_EQ(log.Count("Could not resolve all analytics dependencies: Missing"), 1);
}

}  // namespace
}  // namespace game
