/*
 * Checks how the ads SDK loads full-screen ads and banners, initialises its adapters, stores
 * consent and accepts settings. A load goes through two stages: the worker finishes it, which
 * WaitUntilIdle waits for, and DispatchPending then hands the report to the calling thread. Tests
 * look between the two stages to show that nothing is reported early. Most loads use a zero delay,
 * so outcomes depend on the fill rate, the seed and the configured failure rather than on timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/platform/Log.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/TestAdUnits.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;

const AdRequest kRequest{{"admob-mediation"}};

// A zero delay still goes through the worker, so reports go on waiting for DispatchPending.
AdsSettings Immediate() {
  AdsSettings settings;
  settings.loadDelay = 0ms;
  return settings;
}

// What one load's callback saw; written only by the callback, which must run on the test thread.
struct LoadResult {
  // Counted rather than flagged, so that a report delivered twice is noticed.
  int calls = 0;
  std::thread::id thread;
  // Held as the base type so that one record serves three ad types; tests cast back to the type
  // they asked for.
  std::shared_ptr<FullScreenAd> ad;
  std::optional<LoadAdError> error;
};

// The result is shared between the caller and the callback, so it stays valid whichever goes
// first, even when the SDK is destroyed with the load still waiting.
std::shared_ptr<LoadResult> StartLoad(MobileAds& ads, AdFormat format, const std::string& adUnitId) {
  auto result = std::make_shared<LoadResult>();
  // The generic parameter lets one lambda accept the three differently typed ad pointers.
  auto record = [result](auto ad, const std::optional<LoadAdError>& error) {
    ++result->calls;
    result->thread = std::this_thread::get_id();
    result->ad = ad;
    result->error = error;
  };
  switch (format) {
    case AdFormat::Interstitial: ads.LoadInterstitial(adUnitId, kRequest, record); break;
    case AdFormat::Rewarded: ads.LoadRewarded(adUnitId, kRequest, record); break;
    case AdFormat::AppOpen: ads.LoadAppOpen(adUnitId, ScreenOrientation::Landscape, kRequest, record); break;
    // Banners have no callback of this kind, so asking for one is a mistake in the test; the
    // result then stays at zero calls.
    case AdFormat::Banner: ADD_FAILURE() << "banners load through BannerView"; break;
  }
  return result;
}

std::string TestUnit(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return std::string(TestAdUnits::kInterstitial);
    case AdFormat::Rewarded: return std::string(TestAdUnits::kRewarded);
    case AdFormat::AppOpen: return std::string(TestAdUnits::kAppOpen);
    case AdFormat::Banner: return std::string(TestAdUnits::kBanner);
  }
  // Reached only for a value outside the enumeration.
  return {};
}

enum class Outcome { Fill, NoFill, SettingsFailure, EmptyUnit };

struct OutcomeCase {
  const char* name;
  Outcome outcome;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const OutcomeCase& outcomeCase, std::ostream* out) { *out << outcomeCase.name; }

const OutcomeCase kOutcomes[] = {
    {"Fill", Outcome::Fill},
    {"NoFill", Outcome::NoFill},
    {"SettingsFailure", Outcome::SettingsFailure},
    {"EmptyUnit", Outcome::EmptyUnit},
};

// Leaves out Banner, which StartLoad cannot load.
const AdFormat kFullScreenFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

const LoadAdError kNetworkDown{2, "The network is down."};

class AdsFullScreenLoadTest : public testing::TestWithParam<std::tuple<AdFormat, OutcomeCase>> {
 protected:
  engine::LogCapture log_;
};

// Runs for three formats times four outcomes, twelve cases in all. Each does one load, looks
// before and after the dispatch, then dispatches again.
TEST_P(AdsFullScreenLoadTest, ReportsTheOutcomeOnlyWhenDispatchedOnTheFrameThread) {
  const auto [format, outcomeCase] = GetParam();
  AdsSettings settings = Immediate();
  // A rate of 0 never fills and 1 always does. The failure cases keep 1, so a missing ad there
  // comes from the failure and not from chance.
  settings.fillRate = outcomeCase.outcome == Outcome::NoFill ? 0.0f : 1.0f;
  // Set before Create, so the failure is in force from the first load.
  if (outcomeCase.outcome == Outcome::SettingsFailure) settings.loadFailure = kNetworkDown;
  auto ads = MobileAds::Create(settings);
  const std::string unit = outcomeCase.outcome == Outcome::EmptyUnit ? "" : TestUnit(format);

  auto result = StartLoad(*ads, format, unit);
  ads->WaitUntilIdle();
  EXPECT_EQ(result->calls, 0) << "the load finished on the worker but must wait for the frame thread";

  ads->DispatchPending();
  ASSERT_EQ(result->calls, 1);
  EXPECT_EQ(result->thread, std::this_thread::get_id());
  switch (outcomeCase.outcome) {
    case Outcome::Fill:
      ASSERT_NE(result->ad, nullptr);
      EXPECT_FALSE(result->error);
      EXPECT_EQ(result->ad->format(), format);
      EXPECT_EQ(result->ad->adUnitId(), unit);
      EXPECT_TRUE(result->ad->CanShowAd());
      break;
    // For full-screen formats a load without fill gives neither an ad nor an error, so callers
    // must test the ad pointer and not just the error. Banners differ and report an error code.
    case Outcome::NoFill:
      EXPECT_EQ(result->ad, nullptr);
      EXPECT_FALSE(result->error);
      break;
    case Outcome::SettingsFailure:
      EXPECT_EQ(result->ad, nullptr);
      // The configured error comes back whole, with both its code and its message.
      EXPECT_EQ(result->error, kNetworkDown);
      break;
    case Outcome::EmptyUnit:
      EXPECT_EQ(result->ad, nullptr);
      ASSERT_TRUE(result->error);
      EXPECT_EQ(result->error->code, AdError::kInvalidRequest);
      break;
  }
  // The request is recorded whatever its outcome, failed loads included.
  EXPECT_EQ(ads->loadRecords(), (std::vector<AdLoadRecord>{{format, unit, kRequest}}));

  ads->DispatchPending();
  EXPECT_EQ(result->calls, 1) << "a report is handed over once";
}

std::string OutcomeCaseName(const testing::TestParamInfo<std::tuple<AdFormat, OutcomeCase>>& info) {
  // Indexed by the enumeration's numeric value, so the order has to match the declaration of
  // AdFormat. Interstitial with NoFill becomes "InterstitialNoFill"; GoogleTest needs such names
  // to be unique and free of spaces.
  const char* formats[] = {"Banner", "Interstitial", "Rewarded", "AppOpen"};
  return std::string(formats[static_cast<int>(std::get<0>(info.param))]) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdsFullScreenLoadTest,
                         testing::Combine(testing::ValuesIn(kFullScreenFormats), testing::ValuesIn(kOutcomes)),
                         OutcomeCaseName);

TEST(AdsLoadTest, ALoadWaitsForItsDelayOnTheWorker) {
  AdsSettings settings;
  settings.loadDelay = 1h;
  auto ads = MobileAds::Create(settings);
  auto result = StartLoad(*ads, AdFormat::Interstitial, TestUnit(AdFormat::Interstitial));
  // Returns at once although a load is waiting. WaitUntilIdle is not called here, since the load
  // is an hour from done.
  ads->DispatchPending();
  EXPECT_EQ(result->calls, 0);
  // Destroying the SDK drops the waiting load: no callback, no wait for the hour.
  ads.reset();
  // The callback's record is shared, so it can still be read after the SDK is gone.
  EXPECT_EQ(result->calls, 0);
}

TEST(AdsLoadTest, FillFollowsTheSeededGeneratorAndTheRate) {
  // Builds a new SDK per call, so two calls with the same seed start from the same generator
  // state. The results keep the order of the requests, whatever order the reports come in.
  auto fills = [](std::uint64_t seed) {
    AdsSettings settings = Immediate();
    settings.fillRate = 0.5f;
    auto ads = MobileAds::Create(settings, seed);
    std::vector<std::shared_ptr<LoadResult>> results;
    for (int i = 0; i < 64; ++i) results.push_back(StartLoad(*ads, AdFormat::Rewarded, "unit"));
    ads->WaitUntilIdle();
    ads->DispatchPending();
    std::vector<bool> filled;
    for (const auto& result : results) filled.push_back(result->ad != nullptr);
    return filled;
  };
  const std::vector<bool> first = fills(7);
  EXPECT_EQ(first, fills(7));
  // Both outcomes must occur among the 64 loads, or a generator stuck on one answer would pass the
  // comparison above. The seed is fixed, so this does not vary between runs.
  EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST(AdsLoadTest, RewardedAdsKeepTheRewardTheyLoadedWith) {
  AdsSettings settings = Immediate();
  settings.reward = {"energy", 2.5};
  auto ads = MobileAds::Create(settings);
  auto result = StartLoad(*ads, AdFormat::Rewarded, "unit");
  settings.reward = {"coins", 100};
  // Changed after the load was requested but before its report. The worker may or may not have
  // finished by now, and the ad must carry the old reward either way.
  ads->SetSettings(settings);
  ads->WaitUntilIdle();
  ads->DispatchPending();
  ASSERT_NE(result->ad, nullptr);
  // The cast is valid because the load was made with the Rewarded format.
  EXPECT_EQ(std::static_pointer_cast<RewardedAd>(result->ad)->reward(), (Reward{"energy", 2.5}));
}

TEST(AdsLoadTest, AppOpenAdsKeepTheirOrientation) {
  auto ads = MobileAds::Create(Immediate());
  std::shared_ptr<AppOpenAd> loaded;
  // Calls the SDK directly, because StartLoad keeps the base type and the orientation is read from
  // AppOpenAd.
  ads->LoadAppOpen("unit", ScreenOrientation::Landscape, kRequest,
                   [&](std::shared_ptr<AppOpenAd> ad, const std::optional<LoadAdError>&) { loaded = ad; });
  ads->WaitUntilIdle();
  ads->DispatchPending();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->orientation(), ScreenOrientation::Landscape);
}

TEST(AdsLoadTest, InitialisationReportsTheAdapterMapOnTheFrameThread) {
  AdsSettings settings = Immediate();
  settings.adapters = {{"HouseAds", {AdapterState::Ready, "ready"}},
                       {"PartnerNetwork", {AdapterState::NotReady, "timed out"}}};
  auto ads = MobileAds::Create(settings);
  std::vector<AdapterStatusMap> reports;
  std::thread::id thread;
  // Initialisation takes the same route as a load: the worker first, then the dispatching thread.
  ads->Initialize([&](const AdapterStatusMap& adapters) {
    reports.push_back(adapters);
    thread = std::this_thread::get_id();
  });
  ads->WaitUntilIdle();
  EXPECT_TRUE(reports.empty());
  ads->DispatchPending();
  ASSERT_EQ(reports.size(), 1u);
  // An adapter that is not ready is passed on in the map and does not hold back the report.
  EXPECT_EQ(reports[0], settings.adapters);
  EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(AdsLoadTest, AdsOutlivingTheirSdkCannotBeShown) {
  engine::LogCapture log;
  auto ads = MobileAds::Create(Immediate());
  auto result = StartLoad(*ads, AdFormat::Interstitial, "unit");
  ads->WaitUntilIdle();
  ads->DispatchPending();
  auto ad = std::static_pointer_cast<InterstitialAd>(result->ad);
  ASSERT_NE(ad, nullptr);
  // The ad is still held by result, so it outlives the SDK that made it.
  ads.reset();
  EXPECT_FALSE(ad->CanShowAd());
  // Must be harmless: the call shows nothing and logs a single line.
  ad->Show();
  EXPECT_EQ(log.Count("no longer exists"), 1);
}

// --- Banners ------------------------------------------------------------------------------------

class AdsBannerTest : public testing::Test {
 protected:
  // Turns events into short strings, so that a test can compare a whole sequence, order included.
  // It has to be called before LoadAd's report is dispatched.
  void Attach(BannerView& banner) {
    banner.loadedEvent().Subscribe([this] { events_.push_back("loaded"); });
    banner.loadFailed().Subscribe(
        [this](const LoadAdError& error) { events_.push_back("failed " + std::to_string(error.code)); });
    banner.paid().Subscribe([this](const AdValue& value) { events_.push_back("paid " + value.currencyCode); });
  }
  // Takes a load through both stages, for tests that have nothing to check in between.
  void Settle() {
    ads_->WaitUntilIdle();
    ads_->DispatchPending();
  }

  engine::LogCapture log_;
  std::shared_ptr<MobileAds> ads_ = MobileAds::Create(Immediate());
  std::vector<std::string> events_;
};

TEST_F(AdsBannerTest, AFilledLoadIsAPaidImpression) {
  auto banner = ads_->CreateBanner(std::string(TestAdUnits::kBanner), AdSize::Banner(), AdPosition::Bottom);
  Attach(*banner);
  banner->LoadAd(kRequest);
  ads_->WaitUntilIdle();
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(banner->loaded());
  ads_->DispatchPending();
  // The order matters: the banner counts as loaded before its impression is paid.
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "paid USD"}));
  EXPECT_TRUE(banner->loaded());
  EXPECT_EQ(banner->position(), AdPosition::Bottom);
  EXPECT_EQ(banner->size(), (AdSize{320, 50}));
  // The unit is spelled out here, which pins the text behind kBanner as well as the record.
  EXPECT_EQ(ads_->loadRecords().back(), (AdLoadRecord{AdFormat::Banner, "redoubt-test-banner", kRequest}));
}

TEST_F(AdsBannerTest, ABannerLoadWithoutAnAdFailsWithNoFill) {
  AdsSettings settings = Immediate();
  settings.fillRate = 0;
  // Replaces the settings of a running SDK; the next load already follows them.
  ads_->SetSettings(settings);
  auto banner = ads_->CreateBanner("unit", AdSize::Banner(), AdPosition::Top);
  Attach(*banner);
  banner->LoadAd(kRequest);
  Settle();
  // Unlike full-screen loads, a banner without an ad reports a failure and carries kNoFill.
  EXPECT_EQ(events_, (std::vector<std::string>{"failed " + std::to_string(AdError::kNoFill)}));
  EXPECT_FALSE(banner->loaded());
}

TEST_F(AdsBannerTest, ShowsAndHidesUntilReleased) {
  auto banner = ads_->CreateBanner("unit", AdSize::Banner(), AdPosition::Center);
  // A new banner counts as visible before anything has been loaded into it.
  EXPECT_TRUE(banner->visible());
  banner->Hide();
  EXPECT_FALSE(banner->visible());
  banner->Show();
  EXPECT_TRUE(banner->visible());

  Attach(*banner);
  banner->LoadAd(kRequest);
  // Released with the load requested but not yet reported, so the report has to be dropped at
  // dispatch.
  banner->Destroy();
  Settle();
  EXPECT_TRUE(events_.empty()) << "a released banner reports nothing";
  EXPECT_FALSE(banner->visible());
  banner->Show();
  banner->LoadAd(kRequest);
  EXPECT_FALSE(banner->visible());
  // One line for Show and one for LoadAd, both called after Destroy.
  EXPECT_EQ(log_.Count("was released"), 2);
}

// --- Consent and settings -----------------------------------------------------------------------

TEST(AdsStateTest, MediationConsentIsStoredPerMetadataKey) {
  engine::LogCapture log;
  auto ads = MobileAds::Create();
  // An unset key is told apart from a refusal: nullopt means no answer was stored, false that
  // consent was denied.
  EXPECT_EQ(ads->MediationConsent("gdpr_consent"), std::nullopt);
  ads->SetMediationConsent("gdpr_consent", true);
  ads->SetMediationConsent("do_not_sell", false);
  EXPECT_EQ(ads->MediationConsent("gdpr_consent"), true);
  EXPECT_EQ(ads->MediationConsent("do_not_sell"), false);
  // A later answer replaces the earlier one, and the other key is left alone.
  ads->SetMediationConsent("gdpr_consent", false);
  EXPECT_EQ(ads->MediationConsent("gdpr_consent"), false);

  ads->SetMediationConsent("", true);
  EXPECT_EQ(ads->MediationConsent(""), std::nullopt);
  EXPECT_EQ(log.Count("without a metadata key"), 1);
}

struct BadSettingsCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*spoil)(AdsSettings&);
  // A fragment that must occur in exactly one log line when the settings are refused.
  const char* problem;
};
void PrintTo(const BadSettingsCase& badCase, std::ostream* out) { *out << badCase.name; }

// The NaN entries matter because NaN compares false with everything: a test for below 0 or above 1
// would let it through.
const BadSettingsCase kBadSettings[] = {
    {"FillAboveOne", [](AdsSettings& s) { s.fillRate = 1.5f; }, "fill rate"},
    {"FillNegative", [](AdsSettings& s) { s.fillRate = -0.1f; }, "fill rate"},
    {"FillNaN", [](AdsSettings& s) { s.fillRate = std::numeric_limits<float>::quiet_NaN(); }, "fill rate"},
    {"NegativeDelay", [](AdsSettings& s) { s.loadDelay = -1ms; }, "load delay"},
    {"NegativeCountdown", [](AdsSettings& s) { s.countdownSeconds = -1; }, "countdown"},
    {"InfiniteCountdown", [](AdsSettings& s) { s.countdownSeconds = std::numeric_limits<float>::infinity(); },
     "countdown"},
    {"NaNReward", [](AdsSettings& s) { s.reward.amount = std::numeric_limits<double>::quiet_NaN(); },
     "reward amount"},
    {"NegativeMicros", [](AdsSettings& s) { s.impressionValue.valueMicros = -1; }, "paid value"},
};

class AdsBadSettingsTest : public testing::TestWithParam<BadSettingsCase> {};

// Settings are taken or refused as a whole, so one bad field must keep the valid changes beside it
// from taking effect.
TEST_P(AdsBadSettingsTest, AreRefusedAndTheOldOnesKept) {
  engine::LogCapture log;
  AdsSettings good = Immediate();
  good.fillRate = 0.25f;
  auto ads = MobileAds::Create(good);
  AdsSettings bad = good;
  // A valid change riding along with the bad one; if it showed up later, the refusal would have
  // been partial. The countdown cases overwrite it with their own value.
  bad.countdownSeconds = 9;
  GetParam().spoil(bad);
  ads->SetSettings(bad);
  // Counted before the second SDK is created from the same bad settings, so just this one refusal
  // is measured.
  EXPECT_EQ(log.Count(GetParam().problem), 1);
  EXPECT_EQ(ads->settings().fillRate, 0.25f);
  EXPECT_EQ(ads->settings().countdownSeconds, good.countdownSeconds);

  // A new SDK has no earlier settings to keep, so it falls back to the defaults instead of failing
  // to be created.
  auto fresh = MobileAds::Create(bad);
  EXPECT_EQ(fresh->settings().fillRate, AdsSettings{}.fillRate) << "refused at creation, the defaults hold";
}

// Names each case after its table entry, giving names such as FillNaN instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, AdsBadSettingsTest, testing::ValuesIn(kBadSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdk
