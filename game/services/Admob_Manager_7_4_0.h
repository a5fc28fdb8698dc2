#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/platform/LocalDateTime.h"
#include "sdk/ads/AdPosition.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdValue.h"
#include "sdk/ads/AdapterStatus.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/AppState.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/Reward.h"
#include "sdk/ads/RewardedAd.h"

namespace sdk {
class MobileAds;
}

namespace game {

// The game's one wrapper around the advertising SDK. It initialises the SDK, keeps one
// interstitial, one rewarded and one app-open ad loaded and reloads each after it has been
// shown, shows interstitials where screens ask for them and the app-open ad when the app returns
// to the foreground (within 4 hours of its load), pays the rewards of rewarded ads (energy or
// coins, by the flag the menu set) and reports ad openings to analytics. A banner is available
// to the scenes. Every step writes a fixed line to the log.
//
// The SDK hands each of its reports to the frame thread before the handlers here run. The
// handlers hold a handle to the manager rather than the manager itself, so a report that arrives
// after the manager is gone does nothing.
class Admob_Manager_7_4_0 : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The shared ad manager: the first to wake. Any later one removes itself.
  static inline engine::Handle<Admob_Manager_7_4_0> s_Instance;
  static Admob_Manager_7_4_0* Instance() { return s_Instance.get(); }

  // The application's ad-network key; configuration the SDK does not need here.
  std::string AdmobAppKey;
  std::string AdmobBanner_Key;
  std::string AdmobInterstitial_Key;
  std::string AdmobRewarded_Key;
  std::string AdmobAOA_Key;
  // When set at start, the four ad-unit identifiers become the SDK's test identifiers.
  bool debugMode = false;
  std::shared_ptr<sdk::BannerView> bannerView;
  std::shared_ptr<sdk::InterstitialAd> interstitialAd;
  std::shared_ptr<sdk::RewardedAd> rewardedAd;
  std::shared_ptr<sdk::AppOpenAd> appOpenAd;
  const std::chrono::seconds APPOPEN_TIMEOUT = std::chrono::hours(4);
  // When the held app-open ad stops being worth showing: its load time plus APPOPEN_TIMEOUT.
  engine::LocalDateTime appOpenExpireTime;
  sdk::AdPosition adPosition_Admob = sdk::AdPosition::Bottom;
  // A coin reward has been asked for and not yet paid.
  bool rewardvideo = false;
  // An energy reward has been asked for and not yet paid.
  bool DoubleCoin = false;

  void RequestBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();

  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();

  void RequestAndLoadRewardedAd();
  // Shows the held rewarded ad however it was last used; the caller's reward flag stays set.
  void ShowRewardedAd();
  // Pays the pending reward: energy before coins when both are pending, one per call. The menu's
  // requests set one flag and clear the other, so that an ad pays what it was asked for.
  void AllRewardedAds_Success();

  void RequestAndLoadAppOpenAd();
  void ShowAppOpenAd();
  void DestroyAppOpenAd();
  bool IsAppOpenAdAvailable() const;
  void OnAppStateChanged(sdk::AppState state);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  sdk::MobileAds& Ads() const;
  static sdk::AdRequest CreateAdRequest();
  static void PrintStatus(std::string_view message);
  static void PrintPaidEvent(std::string_view event, const sdk::AdValue& value);
  static void SendAnalyticsEvent(std::string_view name);
  void UseTestAdUnits();
  void OnInitialized(const sdk::AdapterStatusMap& adapters);
  void OnInterstitialLoaded(std::shared_ptr<sdk::InterstitialAd> ad);
  void OnRewardedLoaded(std::shared_ptr<sdk::RewardedAd> ad);
  void OnAppOpenLoaded(std::shared_ptr<sdk::AppOpenAd> ad);
  void OnRewardEarned(const sdk::Reward& reward);

  int appStateSubscription_ = 0;
};

}  // namespace game
