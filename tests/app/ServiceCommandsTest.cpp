/*
 * Runs scripts against the game's ad manager and analytics handler to check the commands that move
 * the app between background and foreground, answer an ad and look for a written event. The
 * fixture configures the services first, then creates the components that use them and lets a few
 * frames pass. After that a test brings up an ad, and the script alternates commands with frames
 * so that the answers can arrive before they are checked. Bad arguments are tested on the parser
 * alone, without a world.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/script/ScriptCommand.h"
#include "app/script/ScriptContext.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/services/Admob_Manager_7_4_0.h"
#include "game/services/FirebaseHandler.h"
#include "game/services/Services.h"
#include "tests/game/progress/FreshGameManager.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using namespace std::chrono_literals;

constexpr double kFrame = 1.0 / 60;

// The game's ad manager and analytics handler on SDKs that answer by the next frame, with their
// events in a data folder of the test's own.
class ServiceCommandsTest : public ::testing::Test {
 protected:
  // The order matters: the services get their folder and delays before the components that use
  // them are created.
  ServiceCommandsTest() {
    game::Services::Setup setup;
    setup.dataFolder = folder.path();
    setup.ads.loadDelay = 0ms;
    setup.analytics.stepDelay = 0ms;
    setup.repeatable = true;
    world.Subsystem<game::Services>().Configure(setup);
    world.CreateObject("Analytics")->AddComponent<game::FirebaseHandler>();
    manager = world.CreateObject("AdManager")->AddComponent<game::Admob_Manager_7_4_0>();
    manager->debugMode = true;
    // Gives the components and the SDKs frames to start in before a test shows its first ad. They
    // count as frames run in the context.
    context.RunFrames(3);
  }

  ScriptOutcome Run(const std::string& text) { return ScriptRunner::FromText("ads.script", text).Run(context); }

  engine::LogCapture log;
  // Declared above world so that it is destroyed after it: the data folder outlasts the services
  // that write there.
  testsupport::TempFolder folder;
  engine::World world;
  game::testing::FreshGameManager progress{world};
  // Null until the constructor body creates the component, which needs the world and the services
  // to be set up.
  game::Admob_Manager_7_4_0* manager = nullptr;
  // The null clock means these scripts cannot use set-clock. The log is the one that expect-log
  // searches.
  ScriptContext context{world, kFrame, nullptr, log};
};

TEST_F(ServiceCommandsTest, TheAppReturningToTheScreenShowsTheAppOpenAdWhichAScriptCloses) {
  // The ad comes up as a result of the return to the foreground, not of a command. Frames follow
  // each step because the outcome is looked for in the log, and "ad close" succeeds only while an
  // ad is on screen.
  const ScriptOutcome outcome = Run(
      "app-state background\napp-state foreground\nframes 2\nexpect-log ShowAppOpenAd:True\n"
      "expect-event af_AOA\nad close\nframes 1\nexpect-log App open ad closed.\n");
  EXPECT_TRUE(outcome.passed) << outcome.report;
}

TEST_F(ServiceCommandsTest, AFinishedRewardedAdPaysAndAFailedOneIsLogged) {
  world.prefs().SetInt("Power", 3);
  manager->DoubleCoin = true;
  manager->ShowRewardedAd();
  // The reward is checked between "ad finish" and "ad close": Power goes from 3 to 8 while the ad
  // is still up. The frames at the end follow the close, so the next ad starts on a free screen.
  EXPECT_TRUE(Run("frames 1\nexpect-event af_reward\nad finish\nframes 1\nexpect-pref Power 8\nad close\nframes 2\n")
                  .passed);

  manager->ShowInterstitialAd();
  // The expected text stops where the error's own wording would begin. Since expect-log looks for
  // a line containing the text, that wording may change freely.
  const ScriptOutcome failed = Run("ad fail\nframes 1\nexpect-log Interstitial ad failed to show with error: ");
  EXPECT_TRUE(failed.passed) << failed.report;
}

TEST_F(ServiceCommandsTest, ChecksThatFindNothingFailAndSayWhat) {
  EXPECT_EQ(Run("ad close\n").report, "script ads.script:1: ad close: no ad is on screen");
  const std::string missing = Run("expect-event af_inters\n").report;
  // Just the beginning is fixed. What follows "written to" is left open, and the full report is
  // printed if the comparison fails.
  const std::string expected =
      "script ads.script:1: expect-event af_inters: no event named \"af_inters\" has been written to ";
  EXPECT_TRUE(missing.starts_with(expected)) << missing;
}

// These compare the whole message including the usage, unlike the substring checks for the other
// commands, so a change to a usage text has to be repeated here.
TEST(ServiceCommandLineTest, BadArgumentsAreRefused) {
  EXPECT_EQ(ParseScriptLine("app-state away").error,
            "STATE is background or foreground, not \"away\" (usage: app-state background|foreground)");
  EXPECT_EQ(ParseScriptLine("ad open").error,
            "ACTION is close, finish or fail, not \"open\" (usage: ad close|finish|fail)");
  EXPECT_EQ(ParseScriptLine("ad").error, "missing ACTION (usage: ad close|finish|fail)");
  EXPECT_EQ(ParseScriptLine("expect-event").error, "missing NAME (usage: expect-event NAME)");
  EXPECT_EQ(ParseScriptLine("expect-event af_AOA later").error,
            "unexpected \"later\" at the end (usage: expect-event NAME)");
}

}  // namespace
}  // namespace app
