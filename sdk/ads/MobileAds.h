#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/platform/Random.h"
#include "sdk/ads/AdLoadRecord.h"
#include "sdk/ads/AdPosition.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdapterStatus.h"
#include "sdk/ads/AdsSettings.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/AppStateNotifier.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/DelayedWorker.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/LoadCallback.h"
#include "sdk/ads/ReportQueue.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/ScreenOrientation.h"

namespace sdk {

// The advertising SDK: serves the app's own house ads, in process, with no network. Requests
// (initialisation, loads) are answered on a worker thread after AdsSettings::loadDelay; every
// answer and every ad event is queued and handed over on the frame thread by DispatchPending (or
// Update, or BeginFrame once registered with the world), so callbacks never run anywhere else and
// never inside the call that caused them. Everything except AppStateNotifier::Notify is called on
// the frame thread. Destroying the SDK drops what is still queued; its ads stay safe to hold and
// can no longer be shown. A world it was added to must drop it (RemoveSystem) first.
class MobileAds : public engine::FrameSystem, public std::enable_shared_from_this<MobileAds> {
 public:
  // Ads refer back to the SDK weakly, so it only exists behind a shared pointer. Settings that
  // SetSettings would refuse are refused here too, and the defaults are used.
  static std::shared_ptr<MobileAds> Create(const AdsSettings& settings = {}, std::uint64_t seed = 1);
  ~MobileAds() override;
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // `completion` receives the adapter status map from the settings.
  void Initialize(std::function<void(const AdapterStatusMap&)> completion);

  void LoadInterstitial(std::string adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> done);
  void LoadRewarded(std::string adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done);
  void LoadAppOpen(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback<AppOpenAd> done);
  std::shared_ptr<BannerView> CreateBanner(std::string adUnitId, AdSize size, AdPosition position);
  // Every load asked for so far, banners included, oldest first.
  const std::vector<AdLoadRecord>& loadRecords() const { return loadRecords_; }

  // The consent a mediated network needs, stored under its metadata key (refused if empty).
  void SetMediationConsent(std::string metadataKey, bool granted);
  std::optional<bool> MediationConsent(std::string_view metadataKey) const;

  AppStateNotifier& appStateNotifier() { return appState_; }

  // Refuses, with a log line naming the problem, a fill rate outside 0..1, a negative load delay,
  // a negative or non-finite countdown, a non-finite reward amount or negative paid micros.
  // Loads and shows already under way keep the settings they started with.
  void SetSettings(const AdsSettings& settings);
  const AdsSettings& settings() const { return settings_; }

  // The full-screen ad on screen, or null. Valid until the next call into the SDK.
  const HouseAdScreen* shownAd() const { return shown_ ? &shown_->screen : nullptr; }
  // What the player's buttons do, for the SDL layer, headless runs and scripts; each logs an
  // error when no ad is up. Closing before the countdown ends grants no reward.
  void CloseShownAd();
  // Runs the countdown to its end (a rewarded ad earns its reward); the ad stays up.
  void FinishShownAd();
  // Takes the ad off screen with failedToShow (the settings' show failure, if set).
  void FailShownAd();

  // Once per frame: moves the shown ad's countdown on by `realSeconds`, then DispatchPending.
  void Update(float realSeconds);
  // Runs every queued report on the calling (frame) thread.
  void DispatchPending();
  // Update with the frame's unscaled time: the countdown runs on while the game is paused.
  void BeginFrame(engine::World& world) override;
  // Blocks until the worker has answered every request. For tests and repeatable headless runs;
  // never on a device's frame thread.
  void WaitUntilIdle() { worker_.WaitUntilIdle(); }

 private:
  friend class FullScreenAd;
  friend class BannerView;

  struct Shown {
    HouseAdScreen screen;
    std::shared_ptr<FullScreenAd> ad;
    std::function<void()> onCountdownEnd;
  };

  MobileAds(const AdsSettings& settings, std::uint64_t seed);
  template <class Ad, class Make>
  void Load(AdFormat format, std::string adUnitId, const AdRequest& request, LoadCallback<Ad> done,
            Make make);
  void LoadBanner(std::weak_ptr<BannerView> banner, const std::string& adUnitId, const AdRequest& request);
  std::optional<LoadAdError> LoadFailure(const std::string& adUnitId) const;
  bool DrawFill();
  void Present(std::shared_ptr<FullScreenAd> ad, std::function<void()> onCountdownEnd);
  void TakeOffScreen(const FullScreenAd& ad);
  void EndCountdown();
  // Queues `emit` for the frame thread, skipped if the ad has been released by then.
  void Report(std::shared_ptr<FullScreenAd> ad, std::function<void(FullScreenAd&)> emit);
  void ReportShowFailure(std::shared_ptr<FullScreenAd> ad, AdError error);
  bool RefusedWithoutShownAd(const char* operation) const;

  AdsSettings settings_;
  engine::Random random_;
  std::vector<AdLoadRecord> loadRecords_;
  std::map<std::string, bool, std::less<>> mediationConsent_;
  std::optional<Shown> shown_;
  ReportQueue reports_;
  AppStateNotifier appState_{reports_};
  // Last: it is stopped first, so no job outlives what it uses.
  DelayedWorker worker_;
};

}  // namespace sdk
