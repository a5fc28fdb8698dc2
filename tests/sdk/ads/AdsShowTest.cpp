/*
 * Takes loaded ads through show, countdown, close, failure and release, and compares the text
 * lines a recorder collects with the expected sequence. A load is settled by waiting for the
 * worker and then dispatching on the test thread. Showing or closing changes shownAd() at once,
 * but its reports stay queued until Update or DispatchPending hands them over, so the tests check
 * state first and lines afterwards. The fixture's SDK, recorder and log capture are fresh for each
 * test. Tests that need other settings copy the current ones, change a field and put the copy
 * back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "sdk/ads/MobileAds.h"
#include "tests/sdk/ads/AdEventRecorder.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

const AdRequest kRequest{{"admob-mediation"}};

// A loaded ad of each format, shown from a fresh SDK whose loads answer at once.
class AdsShowTest : public testing::Test {
 protected:
  // These values turn up in the expected lines: the impression as "paid USD 2500" and the reward
  // as "reward coins 10.000000". The three-second countdown is what the Update calls below add up
  // to.
  AdsShowTest() {
    AdsSettings settings;
    settings.loadDelay = 0ms;
    settings.countdownSeconds = 3;
    settings.reward = {"coins", 10};
    settings.impressionValue = {"USD", 2500};
    ads_ = MobileAds::Create(settings);
  }

  // The order matters: the wait lets the worker queue its answers, and the dispatch then runs
  // their callbacks on this thread. Dispatching first could leave an answer queued and the load's
  // result unset.
  void Settle() {
    ads_->WaitUntilIdle();
    ads_->DispatchPending();
  }
  template <class Ad>
  static auto Keep(std::shared_ptr<Ad>& into) {
    // The callback holds a reference to the caller's pointer, so that variable must still exist
    // when the load is dispatched. The load error is ignored, so callers look at the pointer
    // instead.
    return [&into](std::shared_ptr<Ad> ad, const std::optional<LoadAdError>&) { into = ad; };
  }
  std::shared_ptr<InterstitialAd> LoadInterstitial() {
    std::shared_ptr<InterstitialAd> ad;
    ads_->LoadInterstitial("interstitial", kRequest, Keep(ad));
    Settle();
    // ASSERT_NE cannot be used in a function that returns a value, so a null ad is recorded as a
    // failure and the recorder is attached only when there is an ad.
    EXPECT_NE(ad, nullptr);
    if (ad) recorder_.Attach(*ad);
    return ad;
  }
  std::shared_ptr<RewardedAd> LoadRewarded() {
    std::shared_ptr<RewardedAd> ad;
    ads_->LoadRewarded("rewarded", kRequest, Keep(ad));
    Settle();
    EXPECT_NE(ad, nullptr);
    if (ad) recorder_.Attach(*ad);
    return ad;
  }
  void SetShowFailure(std::optional<AdError> failure) {
    // Starting from the current settings keeps the countdown, reward and impression value as they
    // were.
    AdsSettings settings = ads_->settings();
    settings.showFailure = std::move(failure);
    ads_->SetSettings(settings);
  }

  // Declared first, so the capture is in place before the SDK is created and is destroyed last.
  engine::LogCapture log_;
  std::shared_ptr<MobileAds> ads_;
  AdEventRecorder recorder_;
};

TEST_F(AdsShowTest, AShownAdOpensPaysCountsDownAndCloses) {
  auto ad = LoadInterstitial();
  ad->Show();
  EXPECT_TRUE(recorder_.lines().empty()) << "events wait for the frame thread";
  ASSERT_NE(ads_->shownAd(), nullptr);
  EXPECT_EQ(ads_->shownAd()->format(), AdFormat::Interstitial);
  EXPECT_EQ(ads_->shownAd()->adUnitId(), "interstitial");
  EXPECT_FALSE(ad->CanShowAd());

  // Of the 3 seconds, this update leaves 2 and the next one leaves 0, which is when the ad becomes
  // closable. Update also hands over the queued reports.
  ads_->Update(1);
  EXPECT_EQ(recorder_.lines(), (Lines{"opened", "paid USD 2500"}));
  EXPECT_FLOAT_EQ(ads_->shownAd()->secondsLeft(), 2);
  EXPECT_FALSE(ads_->shownAd()->closable());
  ads_->Update(2);
  EXPECT_TRUE(ads_->shownAd()->closable());

  ads_->CloseShownAd();
  EXPECT_EQ(ads_->shownAd(), nullptr);
  ads_->DispatchPending();
  EXPECT_EQ(recorder_.lines(), (Lines{"opened", "paid USD 2500", "closed"}));
  for (std::thread::id thread : recorder_.threads()) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(AdsShowTest, PaidEventsCarryTheCurrencyAndTheWholeSixtyFourBitValue) {
  AdsSettings settings = ads_->settings();
  // The value is 2^53 + 1. A trip through a double would round it to 9'007'199'254'740'992 and
  // fail the comparison.
  settings.impressionValue = {"EUR", 9'007'199'254'740'993};  // beyond 32 bits and a double's precision
  ads_->SetSettings(settings);
  std::vector<AdValue> values;
  auto ad = LoadInterstitial();
  ad->paid().Subscribe([&](const AdValue& value) { values.push_back(value); });
  ad->Show();
  ads_->DispatchPending();
  EXPECT_EQ(values, (std::vector<AdValue>{{"EUR", 9'007'199'254'740'993}}));
}

// What the player (or a script) does with a rewarded ad on screen, and what it reports.
struct RewardCase {
  const char* name;
  // A plain function pointer: the lambdas in the table capture nothing and get the SDK as their
  // argument.
  void (*act)(MobileAds&);
  Lines expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure.
void PrintTo(const RewardCase& rewardCase, std::ostream* out) { *out << rewardCase.name; }

const RewardCase kRewardCases[] = {
    {"ClosedEarlyGrantsNothing",
     [](MobileAds& ads) {
       // About 0.1 of the 3 seconds is left. CloseShownAd still closes the ad, but no reward is
       // reported.
       ads.Update(2.9f);
       ads.CloseShownAd();
     },
     {"opened", "paid USD 2500", "closed"}},
    {"CountdownEndGrantsOnce",
     [](MobileAds& ads) {
       // 2 + 1 reaches the full 3 seconds and grants the reward; the further second must not grant
       // it again.
       ads.Update(2);
       ads.Update(1);
       ads.Update(1);
       ads.CloseShownAd();
     },
     {"opened", "paid USD 2500", "reward coins 10.000000", "closed"}},
    {"FinishGrantsAndKeepsItUp",
     [](MobileAds& ads) {
       // The reward is reported once, although the finish is repeated and more than the whole
       // countdown passes afterwards.
       ads.FinishShownAd();
       ads.FinishShownAd();
       ads.Update(5);
       ads.CloseShownAd();
     },
     {"opened", "paid USD 2500", "reward coins 10.000000", "closed"}},
    {"FailBeforeTheEndGrantsNothing",
     [](MobileAds& ads) {
       // One second into the countdown. With no show failure in the settings the report carries
       // kDisplayFailed, and no "closed" line follows it.
       ads.Update(1);
       ads.FailShownAd();
     },
     {"opened", "paid USD 2500",
      "failed " + std::to_string(AdError::kDisplayFailed) + " The ad could not be displayed."}},
};

class AdsRewardTest : public AdsShowTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(AdsRewardTest, RewardIsGrantedOnlyAtTheEndOfTheCountdown) {
  auto ad = LoadRewarded();
  ad->Show(recorder_.RewardHandler());
  GetParam().act(*ads_);
  // Closing or failing comes after the last Update in each case, so its report still has to be
  // handed over.
  ads_->DispatchPending();
  EXPECT_EQ(recorder_.lines(), GetParam().expected);
  EXPECT_EQ(ads_->shownAd(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsRewardTest, testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsShowTest, ARewardedAdWithoutACountdownGrantsAtOnce) {
  AdsSettings settings = ads_->settings();
  settings.countdownSeconds = 0;
  ads_->SetSettings(settings);
  auto ad = LoadRewarded();
  ad->Show(recorder_.RewardHandler());
  ASSERT_NE(ads_->shownAd(), nullptr);
  // With no seconds to count, the ad is closable and its reward queued without a single Update.
  EXPECT_TRUE(ads_->shownAd()->closable());
  ads_->DispatchPending();
  EXPECT_EQ(recorder_.lines(), (Lines{"opened", "paid USD 2500", "reward coins 10.000000"}));
}

TEST_F(AdsShowTest, AnAdIsShownOnceAndItsReShowFails) {
  auto ad = LoadRewarded();
  ad->Show(recorder_.RewardHandler());
  ads_->CloseShownAd();
  // The first show has used the ad up, so this one queues a failure behind the earlier reports and
  // puts nothing on screen. No reward appears, as no countdown time passed.
  ad->Show(recorder_.RewardHandler());
  EXPECT_EQ(ads_->shownAd(), nullptr);
  ads_->DispatchPending();
  EXPECT_EQ(recorder_.lines(), (Lines{"opened", "paid USD 2500", "closed",
                                      "failed " + std::to_string(AdError::kAdAlreadyUsed) +
                                          " The ad has already been shown."}));
}

TEST_F(AdsShowTest, ASettingsShowFailureReportsItAndUsesTheAdUp) {
  // Set before the show, so the ad never opens: neither "opened" nor "paid" is reported, yet the
  // ad counts as used.
  SetShowFailure(AdError{42, "The renderer is gone."});
  auto ad = LoadInterstitial();
  ad->Show();
  EXPECT_EQ(ads_->shownAd(), nullptr);
  EXPECT_FALSE(ad->CanShowAd());
  ads_->DispatchPending();
  EXPECT_EQ(recorder_.lines(), (Lines{"failed 42 The renderer is gone."}));
}

TEST_F(AdsShowTest, FailingTheShownAdUsesTheSettingsShowFailureWhenSet) {
  auto ad = LoadInterstitial();
  ad->Show();
  // Set only after the show has succeeded, so it replaces the default display failure when the ad
  // is failed by hand.
  SetShowFailure(AdError{7, "Lost the surface."});
  ads_->FailShownAd();
  ads_->DispatchPending();
  EXPECT_EQ(recorder_.lines(), (Lines{"opened", "paid USD 2500", "failed 7 Lost the surface."}));
}

TEST_F(AdsShowTest, ASecondAdCannotShowOverTheFirstAndStaysShowable) {
  auto first = LoadInterstitial();
  AdEventRecorder secondEvents;
  std::shared_ptr<InterstitialAd> second;
  // Loaded without the fixture's helper, which would attach the ad to the shared recorder and mix
  // both ads' lines.
  ads_->LoadInterstitial("other", kRequest, Keep(second));
  Settle();
  ASSERT_NE(second, nullptr);
  secondEvents.Attach(*second);

  first->Show();
  second->Show();
  ads_->DispatchPending();
  EXPECT_EQ(secondEvents.lines(),
            (Lines{"failed " + std::to_string(AdError::kAnotherAdShowing) + " Another ad is showing."}));
  // Unlike a failure from the settings, this refusal does not use the ad up.
  EXPECT_TRUE(second->CanShowAd());
  EXPECT_EQ(ads_->shownAd()->adUnitId(), "interstitial");
}

TEST_F(AdsShowTest, AReleasedAdLeavesTheScreenAndReportsNothingMore) {
  auto ad = LoadRewarded();
  ad->Show(recorder_.RewardHandler());
  ad->Destroy();
  EXPECT_EQ(ads_->shownAd(), nullptr);
  ads_->DispatchPending();
  EXPECT_TRUE(recorder_.lines().empty()) << "reports queued before the release are dropped too";
  EXPECT_FALSE(ad->CanShowAd());
  ad->Show(recorder_.RewardHandler());
  EXPECT_EQ(log_.Count("was released"), 1);
}

TEST_F(AdsShowTest, ActionsWithoutAShownAdAreRefused) {
  ads_->CloseShownAd();
  ads_->FinishShownAd();
  ads_->FailShownAd();
  EXPECT_EQ(log_.Count("refused: no ad is showing"), 3);
}

TEST_F(AdsShowTest, HandlersMayLoadAndShowAgainWhileReportsAreHandedOver) {
  auto ad = LoadInterstitial();
  std::shared_ptr<InterstitialAd> next;
  // This handler runs inside DispatchPending and starts a load from there. The later Settle
  // delivers the result into next, which outlives it.
  ad->closed().Subscribe([&] { ads_->LoadInterstitial("interstitial", kRequest, Keep(next)); });
  ad->Show();
  ads_->CloseShownAd();
  ads_->DispatchPending();
  Settle();
  ASSERT_NE(next, nullptr);
  next->Show();
  EXPECT_NE(ads_->shownAd(), nullptr);
  // One record for the helper's load and one for the handler's.
  EXPECT_EQ(ads_->loadRecords().size(), 2u);
}

}  // namespace
}  // namespace sdk
