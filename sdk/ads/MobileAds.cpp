/*
 * Answers ad requests and runs the one full-screen ad that can be up at a time. A load is recorded
 * and its outcome decided on the calling thread; it then waits out its delay in worker_ and is
 * delivered through reports_. A show fills shown_, which closing, failing or destroying the ad
 * empties again. Update moves the countdown on before it drains the queue, so a reward earned in a
 * frame is delivered in that same frame.
 */
#include "sdk/ads/MobileAds.h"

#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace sdk {
namespace {

// The first reason `settings` cannot be used, if any.
std::optional<std::string> SettingsProblem(const AdsSettings& settings) {
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too.
  if (!(settings.fillRate >= 0 && settings.fillRate <= 1)) return "the fill rate must be between 0 and 1";
  if (settings.loadDelay.count() < 0) return "the load delay must not be negative";
  if (!std::isfinite(settings.countdownSeconds) || settings.countdownSeconds < 0) {
    return "the countdown must be finite and not negative";
  }
  if (!std::isfinite(settings.reward.amount)) return "the reward amount must be finite";
  if (settings.impressionValue.valueMicros < 0) return "the paid value must not be negative";
  return std::nullopt;
}

}  // namespace

std::shared_ptr<MobileAds> MobileAds::Create(const AdsSettings& settings, std::uint64_t seed) {
  // The constructor is private, which make_shared cannot reach.
  return std::shared_ptr<MobileAds>(new MobileAds(settings, seed));
}

MobileAds::MobileAds(const AdsSettings& settings, std::uint64_t seed) : random_(seed) {
  SetSettings(settings);
}

MobileAds::~MobileAds() = default;

void MobileAds::SetSettings(const AdsSettings& settings) {
  if (auto problem = SettingsProblem(settings)) {
    engine::log::Error("ads: settings refused: " + *problem);
    return;
  }
  settings_ = settings;
}

void MobileAds::Initialize(std::function<void(const AdapterStatusMap&)> completion) {
  worker_.Post(settings_.loadDelay, [this, adapters = settings_.adapters, completion = std::move(completion)] {
    reports_.Post([adapters, completion] {
      if (completion) completion(adapters);
    });
  });
}

std::optional<LoadAdError> MobileAds::LoadFailure(const std::string& adUnitId) const {
  // An empty identifier takes precedence over the failure configured in the settings.
  if (adUnitId.empty()) return LoadAdError{AdError::kInvalidRequest, "The ad unit identifier is empty."};
  return settings_.loadFailure;
}

bool MobileAds::DrawFill() {
  // Rates of 1 or 0 return without drawing, so the seeded sequence advances only for rates in
  // between. At 0.25, a draw of 0.1 fills the request and 0.6 does not.
  if (settings_.fillRate >= 1) return true;
  if (settings_.fillRate <= 0) return false;
  return random_.Value() < settings_.fillRate;
}

template <class Ad, class Make>
void MobileAds::Load(AdFormat format, std::string adUnitId, const AdRequest& request,
                     LoadCallback<Ad> done, Make make) {
  loadRecords_.push_back({format, adUnitId, request});
  // Decided here, on the frame thread, so that the seeded draws follow the order of the requests.
  const std::optional<LoadAdError> error = LoadFailure(adUnitId);
  // A request that already failed skips the draw and uses up no random number.
  const bool filled = !error && DrawFill();
  worker_.Post(settings_.loadDelay, [this, error, filled, make = std::move(make), done = std::move(done)] {
    // Runs on the worker thread, so `make` must rely on its own captured copies and not on SDK
    // members. Without a fill the ad is null, and `error` tells a failure from an empty slot.
    std::shared_ptr<Ad> ad = filled ? make() : nullptr;
    reports_.Post([ad = std::move(ad), error, done] {
      if (done) done(ad, error);
    });
  });
}

void MobileAds::LoadInterstitial(std::string adUnitId, const AdRequest& request,
                                 LoadCallback<InterstitialAd> done) {
  // The identifier is copied, not moved: the lambda in the same call captures it too, and the
  // order in which arguments are evaluated is not fixed.
  Load<InterstitialAd>(AdFormat::Interstitial, adUnitId, request, std::move(done),
                       [sdk = weak_from_this(), adUnitId] {
                         return std::shared_ptr<InterstitialAd>(new InterstitialAd(sdk, adUnitId));
                       });
}

void MobileAds::LoadRewarded(std::string adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) {
  // The reward is captured at the request, so a later SetSettings does not change what this ad
  // grants.
  Load<RewardedAd>(AdFormat::Rewarded, adUnitId, request, std::move(done),
                   [sdk = weak_from_this(), adUnitId, reward = settings_.reward] {
                     return std::shared_ptr<RewardedAd>(new RewardedAd(sdk, adUnitId, reward));
                   });
}

void MobileAds::LoadAppOpen(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                            LoadCallback<AppOpenAd> done) {
  Load<AppOpenAd>(AdFormat::AppOpen, adUnitId, request, std::move(done),
                  [sdk = weak_from_this(), adUnitId, orientation] {
                    return std::shared_ptr<AppOpenAd>(new AppOpenAd(sdk, adUnitId, orientation));
                  });
}

std::shared_ptr<BannerView> MobileAds::CreateBanner(std::string adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(weak_from_this(), std::move(adUnitId), size, position));
}

void MobileAds::LoadBanner(std::weak_ptr<BannerView> banner, const std::string& adUnitId,
                           const AdRequest& request) {
  loadRecords_.push_back({AdFormat::Banner, adUnitId, request});
  std::optional<LoadAdError> error = LoadFailure(adUnitId);
  // A full-screen load reports no fill as neither ad nor error; a banner gets it as an error.
  if (!error && !DrawFill()) error = LoadAdError{AdError::kNoFill, "No ad to show."};
  worker_.Post(settings_.loadDelay, [this, banner = std::move(banner), error, value = settings_.impressionValue] {
    reports_.Post([banner, error, value] {
      // The request holds the banner only weakly, so one dropped or released before delivery hears
      // nothing.
      const auto held = banner.lock();
      if (!held || held->released()) return;
      if (error) {
        held->loadFailed_.Emit(*error);
        return;
      }
      // Set before the events, so their handlers already find the banner marked as loaded.
      held->loaded_ = true;
      held->loadedEvent_.Emit();
      held->paid_.Emit(value);
    });
  });
}

void MobileAds::SetMediationConsent(std::string metadataKey, bool granted) {
  if (metadataKey.empty()) {
    engine::log::Error("ads: mediation consent without a metadata key refused");
    return;
  }
  mediationConsent_[std::move(metadataKey)] = granted;
}

std::optional<bool> MobileAds::MediationConsent(std::string_view metadataKey) const {
  // No entry gives nullopt, which keeps consent that was never set apart from consent that was
  // denied.
  const auto found = mediationConsent_.find(metadataKey);
  if (found == mediationConsent_.end()) return std::nullopt;
  return found->second;
}

// The released check runs at delivery, not at posting: if one handler destroys the ad, its
// remaining reports in the same drain are skipped. The queued closure shares ownership, so the ad
// lives until then even if the app has let go of it.
void MobileAds::Report(std::shared_ptr<FullScreenAd> ad, std::function<void(FullScreenAd&)> emit) {
  reports_.Post([ad = std::move(ad), emit = std::move(emit)] {
    if (!ad->released()) emit(*ad);
  });
}

void MobileAds::ReportShowFailure(std::shared_ptr<FullScreenAd> ad, AdError error) {
  Report(std::move(ad), [error = std::move(error)](FullScreenAd& failed) { failed.failedToShow().Emit(error); });
}

void MobileAds::Present(std::shared_ptr<FullScreenAd> ad, std::function<void()> onCountdownEnd) {
  // Tested before the busy check, so showing the ad that is already up reports it as used, not as
  // blocked by another ad.
  if (ad->state_ == FullScreenAd::State::Used) {
    ReportShowFailure(std::move(ad), {AdError::kAdAlreadyUsed, "The ad has already been shown."});
    return;
  }
  // Refused before the state changes: this ad stays Ready and can be shown once the screen is
  // free.
  if (shown_) {
    ReportShowFailure(std::move(ad), {AdError::kAnotherAdShowing, "Another ad is showing."});
    return;
  }
  // A failed show uses the ad up too, so the app loads a fresh one.
  ad->state_ = FullScreenAd::State::Used;
  if (settings_.showFailure) {
    ReportShowFailure(std::move(ad), *settings_.showFailure);
    return;
  }
  Report(ad, [](FullScreenAd& opened) { opened.opened().Emit(); });
  Report(ad, [value = settings_.impressionValue](FullScreenAd& paid) { paid.paid().Emit(value); });
  // Built before the next statement moves `ad` away, because it reads the format and identifier
  // through it.
  HouseAdScreen screen(ad->format(), ad->adUnitId(), settings_.countdownSeconds);
  shown_.emplace(Shown{std::move(screen), std::move(ad), std::move(onCountdownEnd)});
  // A countdown of 0 starts out closable, and Advance and Finish then return false, so its end has
  // to be handled here.
  if (shown_->screen.closable()) EndCountdown();
}

void MobileAds::EndCountdown() {
  if (!shown_->onCountdownEnd) return;
  // Queued like the other events: a close that follows is reported after the reward, and
  // destroying the ad before the drain withholds it.
  Report(shown_->ad, [earn = std::move(shown_->onCountdownEnd)](FullScreenAd&) { earn(); });
  // A moved-from std::function has an unspecified value, so it is cleared explicitly for the check
  // above to stop a second reward.
  shown_->onCountdownEnd = nullptr;
}

void MobileAds::TakeOffScreen(const FullScreenAd& ad) {
  // Compared by identity, so destroying an ad that is not on screen leaves the one that is up
  // alone.
  if (shown_ && shown_->ad.get() == &ad) shown_.reset();
}

bool MobileAds::RefusedWithoutShownAd(const char* operation) const {
  if (shown_) return false;
  engine::log::Error(std::string("ads: ") + operation + " refused: no ad is showing");
  return true;
}

void MobileAds::CloseShownAd() {
  if (RefusedWithoutShownAd("close")) return;
  Report(std::move(shown_->ad), [](FullScreenAd& closed) { closed.closed().Emit(); });
  // Drops an unused countdown callback, so an early close earns nothing. The slot is free before
  // the closed report runs, and its handler can show another ad at once.
  shown_.reset();
}

void MobileAds::FinishShownAd() {
  if (RefusedWithoutShownAd("finish")) return;
  // Finish returns false once the countdown has ended, so finishing twice does not run the end
  // again.
  if (shown_->screen.Finish()) EndCountdown();
}

void MobileAds::FailShownAd() {
  if (RefusedWithoutShownAd("fail")) return;
  AdError error = settings_.showFailure.value_or(
      AdError{AdError::kDisplayFailed, "The ad could not be displayed."});
  ReportShowFailure(std::move(shown_->ad), std::move(error));
  shown_.reset();
}

void MobileAds::Update(float realSeconds) {
  if (shown_ && shown_->screen.Advance(realSeconds)) EndCountdown();
  DispatchPending();
}

void MobileAds::DispatchPending() { reports_.Drain(); }

void MobileAds::BeginFrame(engine::World& world) { Update(world.time().unscaledDeltaTime); }

}  // namespace sdk
