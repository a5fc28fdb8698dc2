#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/scenes/LoadingManager.h"
#include "game/services/Services.h"
#include "tests/game/scenes/GameContent.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// The splash holds the ad manager and the analytics handler: their SDKs get a data folder of the
// test's own, as the app gives them the player's.
// What the splash's ad manager logs as its SDK starts, in order.
const std::vector<std::string> kAdManagerStartUp = {
    "Adapter: HouseAds is initialized.", "Requesting Interstitial ad.", "Requesting Rewarded ad.",
    "Requesting App Open ad.",           "Interstitial ad loaded.",     "Rewarded ad loaded.",
    "App Open ad loaded. Please background the app and return."};

class StartUpTest : public testing::GameContent {
 protected:
  StartUpTest() {
    Services::Setup setup;
    setup.dataFolder = folder.path();
    setup.ads.loadDelay = std::chrono::milliseconds(0);
    setup.repeatable = true;
    world.Subsystem<Services>().Configure(std::move(setup));
  }

  testsupport::TempFolder folder;
};

TEST_F(StartUpTest, TheStartUpScenesOfTheBuildLoadFromTheGameContent) {
  const std::vector<std::string> startUp = {"Consent", "Splash", "MainMenu", "campaignMode"};
  ASSERT_GE(scenes.buildList().size(), startUp.size());
  ASSERT_TRUE(std::equal(startUp.begin(), startUp.end(), scenes.buildList().begin()));
  for (const std::string& name : startUp) {
    EXPECT_TRUE(scenes.LoadScene(name)) << name;
    world.Step(kFrame);
    EXPECT_EQ(world.activeSceneName(), name);
  }
  // The splash's ad manager reports its SDK's start-up, and nothing else is logged.
  for (const std::string& line : log.Lines()) {
    EXPECT_NE(std::find(kAdManagerStartUp.begin(), kAdManagerStartUp.end(), line), kAdManagerStartUp.end()) << line;
  }
}

TEST_F(StartUpTest, SplashShowsItsIndicatorThenLeavesForTheMainMenuOneAndAHalfSecondsAfterItStarts) {
  ASSERT_TRUE(scenes.LoadScene(1));
  world.Step(kFrame);
  ASSERT_EQ(world.activeSceneName(), "Splash");
  // The scene's components start in its first frame.
  const double started = world.time().time + kFrame;

  LoadingManager* loader = LoadingManager::instance.get();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(&loader->gameObject(), world.Find("Canvas/LoadingPanel"));
  ASSERT_EQ(loader->loadingImages.size(), 4u);
  engine::GameObject* firstFrame = loader->gameObject().FindChild("Frame0");
  ASSERT_NE(firstFrame, nullptr);
  EXPECT_EQ(&loader->loadingImages[0]->gameObject(), firstFrame) << "the panel's own frames, not its template's";
  while (world.time().time < started + 0.6) world.Step(kFrame);
  EXPECT_TRUE(firstFrame->activeSelf());

  ASSERT_TRUE(StepUntilScene("MainMenu"));
  const double left = world.time().time;
  // The load starts 1.5 s after the splash does and replaces it a frame later.
  EXPECT_GE(left - started, 1.5 - 1e-6);
  EXPECT_LE(left - started, 1.5 + 2 * kFrame + 1e-6);
  EXPECT_EQ(world.Find("Canvas/LoadingPanel"), nullptr);
  // The menu's own wakes only when the menu shows its loading screen.
  EXPECT_EQ(LoadingManager::instance.get(), nullptr) << "the splash's is gone";
  // The splash's ad manager starts the ads SDK; nothing else is logged.
  EXPECT_EQ(log.Lines(), kAdManagerStartUp);
}

}  // namespace
}  // namespace game
