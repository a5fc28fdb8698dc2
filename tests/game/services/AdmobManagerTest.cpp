/*
 * Runs the scene's ad manager against simulated ads and analytics SDKs and checks its loads,
 * shows, rewards and log lines. A test changes the SDK settings, steps a few frames so that
 * callbacks arrive, ends the shown ad by hand, and compares the log from a remembered position
 * with the expected lines. Load records tell how often each format was requested, while
 * preferences hold the power and coins that rewards change. Settings meant for the first loads
 * must be in place before the world's first step; those meant to fail a show are set after the
 * loads have landed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/GameManager.h"
#include "game/services/Admob_Manager_7_4_0.h"
#include "game/services/FirebaseHandler.h"
#include "game/services/PlayServices.h"
#include "game/services/Services.h"
#include "sdk/ads/AdLoadRecord.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/TestAdUnits.h"
#include "tests/game/progress/FreshGameManager.h"
#include "tests/game/services/ServicesTesting.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using sdk::AdFormat;

constexpr double kFrame = 1.0 / 60;
// In seconds, the unit by which the expiry cases move the clock.
constexpr std::int64_t kFourHours = 4 * 60 * 60;
// The request that each recorded load is expected to carry, in debug mode too.
const sdk::AdRequest kMediationRequest{{"admob-mediation"}};

// Builds a platform with in-memory preferences and a clock the caller can move. The raw pointer is
// taken before ownership passes to the platform, so it is valid only while the platform keeps the
// clock.
engine::Platform ClockPlatform(engine::ManualClock*& clock) {
  auto manual = std::make_unique<engine::ManualClock>(*engine::LocalDateTime::Parse("2024-05-01 10:00:00"));
  clock = manual.get();
  return {engine::PreferenceStore::InMemory(), std::move(manual), std::make_unique<engine::RecordingUrlOpener>(), 1};
}

// The scene's ad manager on SDKs that answer every request by the next frame, with a wall clock
// the test moves. Shown ads count down 5 s, which no test waits for: they end ads by hand.
class AdmobManagerTest : public ::testing::Test {
 protected:
  AdmobManagerTest() {
    Services::Setup setup;
    setup.dataFolder = folder.path();
    // With no delay an answer still arrives in a later frame, not inside the request, which lets
    // tests look at the state in between.
    setup.ads.loadDelay = 0ms;
    setup.ads.countdownSeconds = 5;
    // The coin and energy rewards do not depend on this amount; it only appears in the log.
    setup.ads.reward = {"coins", 10};
    setup.ads.impressionValue = {"USD", 2500};
    setup.analytics.stepDelay = 0ms;
    setup.repeatable = true;
    services.Configure(setup);
    adsObject = world.CreateObject("AdManager");
    manager = adsObject->AddComponent<Admob_Manager_7_4_0>();
    // The keys are set after the component is added but before the first step, because the manager
    // requests its ads only once the world runs.
    manager->AdmobBanner_Key = "banner-unit";
    manager->AdmobInterstitial_Key = "interstitial-unit";
    manager->AdmobRewarded_Key = "rewarded-unit";
    manager->AdmobAOA_Key = "app-open-unit";
  }

  sdk::MobileAds& ads() { return services.ads(); }
  // Edits a copy of the current settings and hands it back, so a test changes one figure and keeps
  // the rest. Ads already loaded stay loaded, which lets a test load with success and then make
  // the show fail.
  void ChangeAds(const std::function<void(sdk::AdsSettings&)>& change) {
    sdk::AdsSettings settings = ads().settings();
    change(settings);
    ads().SetSettings(settings);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Start, the SDK's initialisation and the first loads.
  void StartAndLoad() { Frames(3); }
  // Counts requests rather than successes: a load that fails is recorded too.
  int LoadCount(AdFormat format) {
    const auto& records = ads().loadRecords();
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [format](const sdk::AdLoadRecord& r) { return r.format == format; }));
  }
  void MoveAppTo(sdk::AppState state) { ads().appStateNotifier().Notify(state); }
  // The lines logged from `first` on.
  Lines LinesFrom(std::size_t first) {
    const Lines all = log.Lines();
    // The start is held to the log's size, so a position past the end gives an empty list instead
    // of an invalid iterator.
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end());
  }
  int Power() { return world.prefs().GetInt("Power"); }
  int Coins() { return world.prefs().GetInt("Coins"); }

  engine::LogCapture log;
  // Declared before the world and so destroyed after it: the folder outlasts the services that use
  // it.
  testsupport::TempFolder folder;
  // Must stay above the world. Building the world writes this pointer, and a later declaration
  // would then reset it to null.
  engine::ManualClock* clock = nullptr;
  engine::World world{ClockPlatform(clock)};
  testing::FreshGameManager progress{world};
  Services& services = world.Subsystem<Services>();
  engine::GameObject* adsObject = nullptr;
  Admob_Manager_7_4_0* manager = nullptr;
};

// --- Start ------------------------------------------------------------------------------------

TEST_F(AdmobManagerTest, StartInitialisesTheSdkThenLoadsEachFullScreenFormatButNoBanner) {
  ChangeAds([](sdk::AdsSettings& s) {
    // One adapter ready and one not: each gets its own line, and the loads go ahead all the same.
    s.adapters = {{"HouseAds", {sdk::AdapterState::Ready, ""}}, {"Mediated", {sdk::AdapterState::NotReady, ""}}};
  });
  StartAndLoad();

  // All three requests go out before the first answer arrives, so the "Requesting" lines stand
  // together ahead of the "loaded" lines.
  EXPECT_EQ(log.Lines(), (Lines{"Adapter: HouseAds is initialized.", "Adapter: Mediated not ready.",
                                "Requesting Interstitial ad.", "Requesting Rewarded ad.", "Requesting App Open ad.",
                                "Interstitial ad loaded.", "Rewarded ad loaded.",
                                "App Open ad loaded. Please background the app and return."}));
  EXPECT_EQ(ads().loadRecords(), (std::vector<sdk::AdLoadRecord>{
                                     {AdFormat::Interstitial, "interstitial-unit", kMediationRequest},
                                     {AdFormat::Rewarded, "rewarded-unit", kMediationRequest},
                                     {AdFormat::AppOpen, "app-open-unit", kMediationRequest}}));
  EXPECT_NE(manager->interstitialAd, nullptr);
  EXPECT_NE(manager->rewardedAd, nullptr);
  ASSERT_NE(manager->appOpenAd, nullptr);
  EXPECT_EQ(manager->appOpenAd->orientation(), sdk::ScreenOrientation::Landscape);
}

TEST_F(AdmobManagerTest, DebugModeLoadsEveryFormatFromItsTestAdUnit) {
  // Set before the first step, because the ad unit is picked when a load is requested. The
  // fixture's own keys stay set and must not show up in the records.
  manager->debugMode = true;
  StartAndLoad();
  // Start loads no banner, so the fourth record needs this request.
  manager->RequestBannerAd();

  EXPECT_EQ(ads().loadRecords(), (std::vector<sdk::AdLoadRecord>{
                                     {AdFormat::Interstitial, std::string(sdk::TestAdUnits::kInterstitial),
                                      kMediationRequest},
                                     {AdFormat::Rewarded, std::string(sdk::TestAdUnits::kRewarded), kMediationRequest},
                                     {AdFormat::AppOpen, std::string(sdk::TestAdUnits::kAppOpen), kMediationRequest},
                                     {AdFormat::Banner, std::string(sdk::TestAdUnits::kBanner), kMediationRequest}}));
}

TEST_F(AdmobManagerTest, TheFirstManagerIsSharedOutlivesItsSceneAndALaterOneRemovesItself) {
  // Checked before any step: the manager is shared as soon as it is added, not when it starts.
  EXPECT_EQ(Admob_Manager_7_4_0::Instance(), manager);
  StartAndLoad();
  world.RequestSceneSwitch("Splash");
  Frames(1);
  engine::GameObject* later = world.CreateObject("AdManagerAgain");
  later->AddComponent<Admob_Manager_7_4_0>();
  world.RequestSceneSwitch("MainMenu");
  Frames(3);

  EXPECT_EQ(world.Find("AdManager"), adsObject);
  EXPECT_EQ(world.Find("AdManagerAgain"), nullptr);
  EXPECT_EQ(Admob_Manager_7_4_0::s_Instance.get(), manager);
  // Two managers existed, but a single app-open load shows that the later one never began its own
  // start-up.
  EXPECT_EQ(LoadCount(AdFormat::AppOpen), 1) << "the SDK is initialised once";
  const std::size_t start = log.Lines().size();
  MoveAppTo(sdk::AppState::Background);
  MoveAppTo(sdk::AppState::Foreground);
  Frames(1);
  const Lines after = LinesFrom(start);
  // A second manager still listening for the app state would have logged this line again.
  EXPECT_EQ(std::count(after.begin(), after.end(), "ShowAppOpenAd:True"), 1) << "one app-open ad per return";
}

TEST_F(AdmobManagerTest, ConsentGivenBeforeStartReachesTheMediatedNetwork) {
  // Given before the first step, the consent is held until the SDK is up and reaches it within one
  // frame.
  world.Subsystem<PlayServices>().SetMediationConsent("gdpr.consent", true);
  Frames(1);
  EXPECT_EQ(ads().MediationConsent("gdpr.consent"), true);
  world.Subsystem<PlayServices>().SetMediationConsent("privacy.consent", false);
  // No step in between: once the SDK runs, consent is passed on within the call.
  EXPECT_EQ(ads().MediationConsent("privacy.consent"), false);
}

// --- Failed loads -----------------------------------------------------------------------------

struct LoadFailureCase {
  const char* name;
  std::function<void(sdk::AdsSettings&)> settings;
  // The lines expected after the adapter line and the three requests.
  Lines lines;
};

// GoogleTest finds this overload by the argument's type and prints the name in messages instead of
// the raw bytes of the struct.
void PrintTo(const LoadFailureCase& c, std::ostream* out) { *out << c.name; }

class AdmobLoadFailureTest : public AdmobManagerTest, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(AdmobLoadFailureTest, AFailedLoadIsLoggedAndNotRetried) {
  // Changed before the first step, so the first load of each format is the one that fails.
  ChangeAds(GetParam().settings);
  StartAndLoad();
  Frames(10);
  // Skips one adapter line and three "Requesting" lines.
  EXPECT_EQ(LinesFrom(4), GetParam().lines);
  // Ten further frames have passed and there are still only the three first requests, so nothing
  // was retried.
  EXPECT_EQ(ads().loadRecords().size(), 3u);
}

// A load can fail in two ways: with an error, whose message is logged, or with a fill rate of 0,
// where the line gives no reason.
INSTANTIATE_TEST_SUITE_P(
    Failures, AdmobLoadFailureTest,
    ::testing::Values(
        LoadFailureCase{"WithAnError",
                        [](sdk::AdsSettings& s) { s.loadFailure = sdk::LoadAdError{2, "Network error."}; },
                        {"Interstitial ad failed to load with error: Network error.",
                         "Rewarded ad failed to load with error: Network error.",
                         "App open ad failed to load with error: Network error."}},
        LoadFailureCase{"WithoutAnAd", [](sdk::AdsSettings& s) { s.fillRate = 0; },
                        {"Interstitial ad failed to load.", "Rewarded ad failed to load.",
                         "App open ad failed to load."}}),
    [](const ::testing::TestParamInfo<LoadFailureCase>& info) { return std::string(info.param.name); });

// --- Interstitial -----------------------------------------------------------------------------

TEST_F(AdmobManagerTest, AShownInterstitialOpensPaysAndReloadsWhenClosed) {
  StartAndLoad();
  const std::size_t start = log.Lines().size();
  // The call goes by method name, so renaming the method would still compile but break here.
  ASSERT_TRUE(adsObject->SendMessage("ShowInterstitialAd")) << "screens ask for it by name";
  ASSERT_NE(ads().shownAd(), nullptr);
  EXPECT_EQ(ads().shownAd()->adUnitId(), "interstitial-unit");
  Frames(1);
  ads().CloseShownAd();
  // The first frame brings the closing and the new request, the second the answer to that request.
  Frames(2);

  EXPECT_EQ(LinesFrom(start), (Lines{"Interstitial ad opening.",
                                     "Interstitial ad received a paid event. (currency: USD, value: 2500",
                                     "Interstitial ad closed.", "Requesting Interstitial ad.",
                                     "Interstitial ad loaded."}));
  EXPECT_EQ(LoadCount(AdFormat::Interstitial), 2);
  ASSERT_NE(manager->interstitialAd, nullptr);
  // A used ad could not be shown again, so this tells the reloaded ad from the one just closed.
  EXPECT_TRUE(manager->interstitialAd->CanShowAd()) << "the new one";
}

TEST_F(AdmobManagerTest, AnInterstitialRequestWithNoneReadyStartsExactlyOneNewLoad) {
  // With a fill rate of 0 the load at start leaves no ad behind, and the reload fails as well.
  ChangeAds([](sdk::AdsSettings& s) { s.fillRate = 0; });
  StartAndLoad();
  const std::size_t start = log.Lines().size();
  manager->ShowInterstitialAd();
  Frames(10);

  EXPECT_EQ(LinesFrom(start), (Lines{"Interstitial ad is not ready yet.", "Requesting Interstitial ad.",
                                     "Interstitial ad failed to load."}));
  // One load from the start and one from the request; the failed reload does not set off another
  // in the ten frames.
  EXPECT_EQ(LoadCount(AdFormat::Interstitial), 2);
  EXPECT_EQ(ads().shownAd(), nullptr);
}

TEST_F(AdmobManagerTest, AFailedInterstitialShowIsOnlyLoggedAndTheNextRequestReloads) {
  StartAndLoad();
  // Changed after the loads, so the ad is there and only showing it fails.
  ChangeAds([](sdk::AdsSettings& s) { s.showFailure = sdk::AdError{6, "Display failed."}; });
  const std::size_t start = log.Lines().size();
  manager->ShowInterstitialAd();
  Frames(5);
  EXPECT_EQ(LinesFrom(start), (Lines{"Interstitial ad failed to show with error: Display failed."}));
  // Unlike a closed ad, one that failed to show is not replaced until the next request.
  EXPECT_EQ(LoadCount(AdFormat::Interstitial), 1);

  manager->ShowInterstitialAd();
  // Starts one line later to skip the failure already checked. No frame has passed, so the new
  // load is still unanswered.
  EXPECT_EQ(LinesFrom(start + 1), (Lines{"Interstitial ad is not ready yet.", "Requesting Interstitial ad."}));
  EXPECT_EQ(LoadCount(AdFormat::Interstitial), 2);
}

TEST_F(AdmobManagerTest, ADestroyedInterstitialIsNotShownButReloaded) {
  StartAndLoad();
  manager->DestroyInterstitialAd();
  manager->ShowInterstitialAd();
  EXPECT_EQ(ads().shownAd(), nullptr);
  // The request made after the destruction finds no ad and loads a second one instead of showing.
  EXPECT_EQ(LoadCount(AdFormat::Interstitial), 2);
}

// --- Rewarded ---------------------------------------------------------------------------------

TEST_F(AdmobManagerTest, TheEnergyRewardAddsFivePowerWhateverTheAdGrantsAndLeavesTheCoins) {
  ChangeAds([](sdk::AdsSettings& s) { s.reward = {"coins", 2.5}; });
  world.prefs().SetInt("Power", 3);
  world.prefs().SetInt("Coins", 40);
  StartAndLoad();
  const std::size_t start = log.Lines().size();

  // This flag asks for the energy reward and has to be set before the ad pays out; paying clears
  // it.
  manager->DoubleCoin = true;
  manager->ShowRewardedAd();
  Frames(1);
  // Finishing ends the countdown and grants the reward, whereas closing an ad before that grants
  // nothing.
  ads().FinishShownAd();
  Frames(1);

  // 3 + 5 = 8: the ad's own 2.5 is logged but not added.
  EXPECT_EQ(Power(), 8);
  EXPECT_EQ(Coins(), 40);
  EXPECT_FALSE(manager->DoubleCoin);
  EXPECT_EQ(LinesFrom(start), (Lines{"Rewarded ad opening.",
                                     "Rewarded ad received a paid event. (currency: USD, value: 2500",
                                     "Rewarded ad granted a reward: 2.5"}));
}

TEST_F(AdmobManagerTest, TheCoinRewardCreditsOneHundredCoins) {
  world.prefs().SetInt("Coins", 40);
  world.prefs().SetInt("Power", 3);
  StartAndLoad();
  // The flag for coins, the counterpart of DoubleCoin for energy.
  manager->rewardvideo = true;
  manager->ShowRewardedAd();
  ads().FinishShownAd();
  Frames(1);

  // 40 + 100 = 140, although the ad reports a reward of 10.
  EXPECT_EQ(Coins(), 140);
  // The running game and the stored preference must agree on the new total.
  EXPECT_EQ(GameManager::Instance().GetCoins(), 140);
  EXPECT_EQ(Power(), 3);
  EXPECT_FALSE(manager->rewardvideo);
  EXPECT_TRUE(log.Contains("Rewarded ad granted a reward: 10"));
}

// The menu's requests: each ad pays what it was asked for, whatever an earlier one left pending.
TEST_F(AdmobManagerTest, ACoinRequestAfterAnUnrewardedEnergyRequestPaysCoinsAndRefreshesTheMenu) {
  world.prefs().SetInt("Power", 3);
  world.prefs().SetInt("Coins", 40);
  engine::GameObject* menuObject = world.CreateObject("Menu");
  auto* menu = menuObject->AddComponent<MainMenuManager>();
  menu->CoinsText = {world.CreateObject("Coins", menuObject)->AddComponent<engine::Text>()};
  StartAndLoad();
  ASSERT_EQ(MainMenuManager::instanCE.get(), menu);

  // First step: ask for energy, then close the ad early. Nothing is paid and DoubleCoin stays set.
  menu->CallRewardedVideoPower();
  Frames(1);
  ads().CloseShownAd();
  // Two frames let the closed ad be replaced, so the next request has a fresh one to show.
  Frames(2);
  EXPECT_EQ(Power(), 3) << "closed before its countdown ended";
  EXPECT_TRUE(manager->DoubleCoin);

  menu->CallRewardedVideoCoins();
  // The coin request drops the energy request left over from before; otherwise the next reward
  // could pay energy.
  EXPECT_FALSE(manager->DoubleCoin);
  ads().FinishShownAd();
  Frames(1);
  EXPECT_EQ(Power(), 3);
  EXPECT_EQ(Coins(), 140);
  EXPECT_FALSE(manager->rewardvideo);
  // The menu's text shows the new total without the test asking the menu to refresh.
  EXPECT_EQ(menu->CoinsText[0]->text(), "140");

  // A finished ad stays up until it is closed, and closing it is what loads the next one.
  ads().CloseShownAd();
  Frames(2);
  menu->CallRewardedVideoPower();
  ads().FinishShownAd();
  Frames(1);
  // The last request pays energy alone: 3 + 5 = 8, with the coins still at 140.
  EXPECT_EQ(Power(), 8);
  EXPECT_EQ(Coins(), 140);
  EXPECT_FALSE(manager->DoubleCoin || manager->rewardvideo);
}

TEST_F(AdmobManagerTest, ARewardedRequestWithNoAdHeldLoadsOneAndKeepsTheRequestFlag) {
  ChangeAds([](sdk::AdsSettings& s) { s.fillRate = 0; });
  StartAndLoad();
  const std::size_t start = log.Lines().size();
  manager->rewardvideo = true;
  manager->ShowRewardedAd();
  Frames(5);

  EXPECT_EQ(LinesFrom(start),
            (Lines{"Rewarded ad is not ready yet.", "Requesting Rewarded ad.", "Rewarded ad failed to load."}));
  EXPECT_EQ(LoadCount(AdFormat::Rewarded), 2);
  // No reward was granted, so the flag is not used up.
  EXPECT_TRUE(manager->rewardvideo);
}

TEST_F(AdmobManagerTest, AUsedRewardedAdShownBeforeItsReloadHasLandedFailsAndIsOnlyLogged) {
  StartAndLoad();
  manager->ShowRewardedAd();
  ads().CloseShownAd();
  Frames(1);  // closed: the reload is under way and the used ad still held
  // The second load has been requested but not answered, so the manager still holds the used ad.
  ASSERT_EQ(LoadCount(AdFormat::Rewarded), 2);
  const std::size_t start = log.Lines().size();
  manager->DoubleCoin = true;
  // Because an ad is held, the manager tries to show it rather than reporting that none is ready,
  // and the SDK refuses.
  manager->ShowRewardedAd();
  Frames(1);

  const Lines lines = LinesFrom(start);
  const std::string failed = "Rewarded ad failed to show with error: The ad has already been shown.";
  // Searched for rather than compared as a whole, since the pending reload can also log its answer
  // in this frame.
  EXPECT_NE(std::find(lines.begin(), lines.end(), failed), lines.end());
  EXPECT_EQ(LoadCount(AdFormat::Rewarded), 2) << "no further load";
  EXPECT_EQ(ads().shownAd(), nullptr);
  // The failed show paid nothing, so the request is still pending.
  EXPECT_TRUE(manager->DoubleCoin);
}

// --- App open ---------------------------------------------------------------------------------

TEST_F(AdmobManagerTest, ReturningToTheForegroundShowsTheAppOpenAdWhichReloadsWhenClosed) {
  StartAndLoad();
  const std::size_t start = log.Lines().size();
  // The ad is shown on the return to the foreground; going to the background only logs the state.
  MoveAppTo(sdk::AppState::Background);
  MoveAppTo(sdk::AppState::Foreground);
  Frames(1);
  ASSERT_NE(ads().shownAd(), nullptr);
  EXPECT_EQ(ads().shownAd()->format(), AdFormat::AppOpen);
  Frames(1);
  ads().CloseShownAd();
  // As with the interstitial, one frame brings the closing and the new request, the next the
  // loaded ad.
  Frames(2);

  EXPECT_EQ(LinesFrom(start), (Lines{"App State is Background", "App State is Foreground", "ShowAppOpenAd:True",
                                     "App open ad opened.", "App open ad closed.", "Requesting App Open ad.",
                                     "App Open ad loaded. Please background the app and return."}));
}

struct ExpiryCase {
  const char* name;
  // The ad's age when the app returns, as the wall clock moves only by this amount.
  std::int64_t secondsAfterLoad;
  bool shown;
};

void PrintTo(const ExpiryCase& c, std::ostream* out) { *out << c.name; }

class AppOpenExpiryTest : public AdmobManagerTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(AppOpenExpiryTest, TheAppOpenAdShowsOnlyWithinFourHoursOfItsLoad) {
  StartAndLoad();
  // Moves the wall clock without stepping the world, so hours pass with no frames run.
  clock->Advance(GetParam().secondsAfterLoad);
  MoveAppTo(sdk::AppState::Background);
  MoveAppTo(sdk::AppState::Foreground);
  Frames(3);

  // The show attempt is logged either way, with the ad's availability as True or False.
  EXPECT_TRUE(log.Contains(GetParam().shown ? "ShowAppOpenAd:True" : "ShowAppOpenAd:False"));
  EXPECT_EQ(ads().shownAd() != nullptr, GetParam().shown);
  EXPECT_EQ(LoadCount(AdFormat::AppOpen), 1) << "an expired ad is not replaced";
}

// The limit itself is already too old: at 14399 s the ad shows, at 14400 s it does not.
INSTANTIATE_TEST_SUITE_P(Ages, AppOpenExpiryTest,
                         ::testing::Values(ExpiryCase{"ASecondBeforeFourHours", kFourHours - 1, true},
                                           ExpiryCase{"AtFourHours", kFourHours, false},
                                           ExpiryCase{"ADayLater", 24 * 60 * 60, false}),
                         [](const ::testing::TestParamInfo<ExpiryCase>& info) { return std::string(info.param.name); });

TEST_F(AdmobManagerTest, ReturningToTheForegroundBeforeAnyAppOpenAdLoadedShowsNothing) {
  // Set before the start, so no app-open ad is ever held.
  ChangeAds([](sdk::AdsSettings& s) { s.loadFailure = sdk::LoadAdError{3, "No fill."}; });
  StartAndLoad();
  const std::size_t start = log.Lines().size();
  MoveAppTo(sdk::AppState::Background);
  MoveAppTo(sdk::AppState::Foreground);
  Frames(1);

  // The return is still noticed and logged, but it neither shows an ad nor requests one.
  EXPECT_EQ(LinesFrom(start), (Lines{"App State is Background", "App State is Foreground", "ShowAppOpenAd:False"}));
  EXPECT_FALSE(manager->IsAppOpenAdAvailable());
  EXPECT_EQ(ads().shownAd(), nullptr);
}

TEST_F(AdmobManagerTest, AFailedAppOpenShowReloadsAtOnce) {
  StartAndLoad();
  // Only showing fails from here on; loads still succeed, so the replacement lands.
  ChangeAds([](sdk::AdsSettings& s) { s.showFailure = sdk::AdError{6, "Display failed."}; });
  const std::size_t start = log.Lines().size();
  manager->ShowAppOpenAd();
  Frames(2);

  // An app-open ad that fails to show is replaced without a further request, unlike an
  // interstitial.
  EXPECT_EQ(LinesFrom(start), (Lines{"ShowAppOpenAd:True", "App open ad failed to show with error: Display failed.",
                                     "Requesting App Open ad.",
                                     "App Open ad loaded. Please background the app and return."}));
}

TEST_F(AdmobManagerTest, DestroyingTheAppOpenAdMakesItUnavailable) {
  StartAndLoad();
  // Makes sure the ad was available first, so that the later false comes from destroying it.
  ASSERT_TRUE(manager->IsAppOpenAdAvailable());
  manager->DestroyAppOpenAd();
  EXPECT_EQ(manager->appOpenAd, nullptr);
  EXPECT_FALSE(manager->IsAppOpenAdAvailable());
}

// --- Analytics --------------------------------------------------------------------------------

TEST_F(AdmobManagerTest, EveryAdOpeningIsReportedToAnalytics) {
  // Added before the first step, so the handler is ready by the time an ad opens.
  world.CreateObject("Analytics")->AddComponent<FirebaseHandler>();
  StartAndLoad();
  ASSERT_TRUE(FirebaseHandler::instance->isReady);

  manager->ShowInterstitialAd();
  Frames(1);
  ads().CloseShownAd();
  // Shown straight after the close, with no frame between: the two formats hold separate ads, so
  // this one need not wait for the interstitial's reload.
  manager->ShowRewardedAd();
  Frames(1);
  ads().CloseShownAd();
  manager->ShowAppOpenAd();
  Frames(1);

  // One event for each opening, in the order shown. Closing and paid events add nothing to the
  // file.
  EXPECT_EQ(testing::RecordedEvents(services.analytics().eventFile()), (Lines{"af_inters", "af_reward", "af_AOA"}));
}

// --- Banner -----------------------------------------------------------------------------------

TEST_F(AdmobManagerTest, ABannerLoadsHiddenAtItsPositionAndIsShownHiddenAndDestroyedOnRequest) {
  // Set before the request, since the banner takes its position when it is created.
  manager->adPosition_Admob = sdk::AdPosition::TopRight;
  StartAndLoad();
  const std::size_t start = log.Lines().size();
  ASSERT_TRUE(adsObject->SendMessage("RequestBannerAd"));
  ASSERT_NE(manager->bannerView, nullptr);
  // A second owner keeps the banner alive after the manager lets go of it, so released() can still
  // be asked below.
  const std::shared_ptr<sdk::BannerView> banner = manager->bannerView;
  EXPECT_EQ(banner->adUnitId(), "banner-unit");
  EXPECT_EQ(banner->position(), sdk::AdPosition::TopRight);
  EXPECT_EQ(banner->size(), sdk::AdSize::Banner());
  Frames(1);
  // The paid event arrives along with the load, although the banner has not been shown yet.
  EXPECT_EQ(LinesFrom(start), (Lines{"Requesting Banner ad.", "Banner ad loaded.",
                                     "Banner ad received a paid event. (currency: USD, value: 2500"}));
  EXPECT_FALSE(banner->visible());

  manager->ShowBannerAd();
  EXPECT_TRUE(banner->visible());
  manager->HideBannerAd();
  EXPECT_FALSE(banner->visible());
  manager->DestroyBannerAd();
  EXPECT_TRUE(banner->released());
  EXPECT_EQ(manager->bannerView, nullptr);

  const std::size_t afterDestroy = log.Lines().size();
  manager->ShowBannerAd();
  manager->HideBannerAd();
  manager->DestroyBannerAd();
  // Without a banner the three calls do nothing and log nothing.
  EXPECT_EQ(log.Lines().size(), afterDestroy) << "nothing to do without a banner";
}

TEST_F(AdmobManagerTest, ANewBannerRequestReleasesTheHeldBannerAndAFailedLoadIsLogged) {
  StartAndLoad();
  manager->RequestBannerAd();
  // Keeping the first banner alive also means the new one cannot be given the same address, so
  // comparing the pointers below is sound.
  const std::shared_ptr<sdk::BannerView> first = manager->bannerView;
  ChangeAds([](sdk::AdsSettings& s) { s.fillRate = 0; });
  manager->RequestBannerAd();
  Frames(1);

  // The old banner is released by the new request, even though the new load then fails.
  EXPECT_TRUE(first->released());
  EXPECT_NE(manager->bannerView, first);
  // A banner that finds no ad logs a reason, whereas the full-screen formats log a line without
  // one.
  EXPECT_TRUE(log.Contains("Banner ad failed to load with error: No ad to show."));
}

}  // namespace
}  // namespace game
