/*
 * Exercises the ads and analytics SDKs while their worker threads run alongside stepped frames,
 * and checks that callbacks arrive on the thread that steps the world. Adding an SDK to the world
 * as a system lets each Step deliver what the worker has finished. A shared log counts callbacks
 * and marks any that arrive on another thread. Loops run until enough work is done or a generous
 * time limit passes, so a stall ends in a failed expectation.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/analytics/Analytics.h"
#include "tests/support/TempFolder.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;

const AdRequest kRequest{{"admob-mediation"}};
constexpr double kFrame = 1.0 / 60;

// Counts what the frame thread heard and notes any callback that ran elsewhere.
struct FrameThreadLog {
  // Taken at construction, so the log must be created on the thread that steps the world.
  std::thread::id frameThread = std::this_thread::get_id();
  int loads = 0;
  int rewards = 0;
  int appStates = 0;
  int offThread = 0;

  // The counters are plain ints, which is enough as long as every callback stays on the frame
  // thread.
  void Heard(int& counter) {
    ++counter;
    if (std::this_thread::get_id() != frameThread) ++offThread;
  }
};

// Keeps one ad of each full-screen format loading, again and again, the way a game's ad manager
// does; every rewarded ad that fills is shown and closed once closable.
class ReloadingLoader {
 public:
  // The callbacks capture this, so the loader has to stay alive for as long as the world can still
  // dispatch reports.
  ReloadingLoader(MobileAds& ads, FrameThreadLog& log) : ads_(ads), log_(log) {}

  void LoadInterstitial() {
    ads_.LoadInterstitial("interstitial", kRequest,
                          [this](std::shared_ptr<InterstitialAd>, const std::optional<LoadAdError>&) {
                            log_.Heard(log_.loads);
                            // Starts the next load from inside the report of the last one, so the
                            // SDK must accept new requests while it is dispatching.
                            LoadInterstitial();
                          });
  }
  void LoadAppOpen() {
    ads_.LoadAppOpen("app-open", ScreenOrientation::Landscape, kRequest,
                     [this](std::shared_ptr<AppOpenAd>, const std::optional<LoadAdError>&) {
                       log_.Heard(log_.loads);
                       LoadAppOpen();
                     });
  }
  void LoadRewarded() {
    ads_.LoadRewarded("rewarded", kRequest,
                      [this](std::shared_ptr<RewardedAd> ad, const std::optional<LoadAdError>&) {
                        log_.Heard(log_.loads);
                        // No fill, or another ad on screen: this ad is dropped and a new load
                        // begins at once.
                        if (!ad || ads_.shownAd()) {
                          LoadRewarded();
                          return;
                        }
                        // Keeps the ad alive while it is shown; the next filled ad replaces it.
                        rewarded_ = ad;
                        // Subscribed before Show so the closing cannot be missed, as the rewarded
                        // chain goes on only from there.
                        ad->closed().Subscribe([this] { LoadRewarded(); });
                        ad->Show([this](const Reward&) { log_.Heard(log_.rewards); });
                      });
  }

 private:
  MobileAds& ads_;
  FrameThreadLog& log_;
  std::shared_ptr<RewardedAd> rewarded_;
};

TEST(SdkThreadingTest, AdLoadsFinishOnTheWorkerWhileFramesRun) {
  engine::LogCapture capture;
  engine::World world;
  AdsSettings settings;
  settings.loadDelay = 1ms;
  // Half the loads filling on average takes the rewarded loader through both its branches. The
  // countdown of 0.05 s is three frames, so shown ads soon become closable.
  settings.fillRate = 0.5f;
  settings.countdownSeconds = 0.05f;
  auto ads = MobileAds::Create(settings, 11);
  world.AddSystem(*ads);

  FrameThreadLog log;
  ads->appStateNotifier().Subscribe([&](AppState) { log.Heard(log.appStates); });
  ReloadingLoader loader(*ads, log);
  loader.LoadInterstitial();
  loader.LoadRewarded();
  loader.LoadAppOpen();

  // The platform layer reports app-state changes from a thread of its own meanwhile.
  std::thread platform([&] {
    for (int i = 0; i < 200; ++i) {
      ads->appStateNotifier().Notify(i % 2 == 0 ? AppState::Background : AppState::Foreground);
    }
  });

  constexpr int kLoads = 300;
  // A guard against a hang, not a measure of speed.
  const auto giveUp = std::chrono::steady_clock::now() + 120s;
  while (log.loads < kLoads && std::chrono::steady_clock::now() < giveUp) {
    world.Step(kFrame);
    // Without this the first rewarded ad would stay up, no closed event would come and rewarded
    // loading would stop.
    if (ads->shownAd() && ads->shownAd()->closable()) ads->CloseShownAd();
  }
  // Joined before one last Step, so that notifications sent after the loop's final frame are
  // delivered too and the count is exactly 200.
  platform.join();
  world.Step(kFrame);
  // Declared after the world, ads is destroyed first, so the world has to let go of it here.
  world.RemoveSystem(*ads);

  EXPECT_GE(log.loads, kLoads);
  EXPECT_GT(log.rewards, 0);
  EXPECT_EQ(log.appStates, 200);
  EXPECT_EQ(log.offThread, 0) << "a callback ran on a thread other than the frame thread";
}

TEST(SdkThreadingTest, AnalyticsReadinessArrivesWhileFramesRun) {
  engine::LogCapture capture;
  const testsupport::TempFolder folder("redoubt-analytics");
  engine::World world;
  engine::ManualClock clock;
  AnalyticsSettings settings;
  // Starting from Missing makes the repair step necessary: Available can only come from
  // statusAfterFix.
  settings.status = DependencyStatus::Missing;
  settings.statusAfterFix = DependencyStatus::Available;
  settings.stepDelay = 2ms;
  auto analytics = std::make_unique<Analytics>(folder.path(), clock, settings);
  world.AddSystem(*analytics);

  FrameThreadLog log;
  std::optional<DependencyStatus> final;
  analytics->CheckAndFixDependenciesAsync([&](DependencyStatus status) {
    // The loads counter is borrowed here for the sake of Heard's thread check.
    log.Heard(log.loads);
    final = status;
  });
  int written = 0;
  const auto giveUp = std::chrono::steady_clock::now() + 120s;
  while (!final && std::chrono::steady_clock::now() < giveUp) {
    world.Step(kFrame);
    // An event per frame, as a game would send them, races the worker's readiness flag.
    if (analytics->LogEvent("frame")) ++written;
  }
  world.RemoveSystem(*analytics);

  // If the time limit ended the loop, final is still empty and this fails.
  EXPECT_EQ(final, DependencyStatus::Available);
  EXPECT_EQ(log.offThread, 0);
  // Read while the analytics object still exists, so accepted events must have reached the file
  // without waiting for its destruction.
  std::ifstream in(folder.path() / "analytics.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, written);
}

}  // namespace
}  // namespace sdk
