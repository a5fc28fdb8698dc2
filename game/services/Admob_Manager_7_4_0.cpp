/*
 * Runs a load, show and reload cycle for three full-screen ad formats, with a banner beside it
 * that exists once a scene requests it. Start leads to OnInitialized, which makes the first
 * requests and begins listening for app state changes. A successful load passes through OnLoad to
 * the format's own loaded method, which stores the ad and subscribes to its events; the closed
 * event requests the next ad. Rewards branch off when the SDK reports one earned:
 * AllRewardedAds_Success then reads the two flags to choose what to pay.
 */
#include "game/services/Admob_Manager_7_4_0.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/services/AdPositionNames.h"
#include "game/services/FirebaseHandler.h"
#include "game/services/PlayServices.h"
#include "game/services/Services.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/ScreenOrientation.h"
#include "sdk/ads/TestAdUnits.h"

namespace game {
namespace {

using Self = engine::Handle<Admob_Manager_7_4_0>;

constexpr int kEnergyReward = 5;
constexpr int kCoinReward = 100;

// The shortest text that reads back as the same number: 10 as "10", 2.5 as "2.5".
std::string DecimalText(double value) { return engine::ShortestText(value); }

// The log lines of one full-screen format's failed loads.
struct LoadFailureLines {
  // Ends in a separator, because the SDK's message is appended straight to it. Both members are
  // views that the load callback keeps after the request returns, so they must point at text that
  // lives on, such as string literals.
  std::string_view withError;
  std::string_view withoutAd;
};

// Logs a failed load, or hands the ad to `loaded` on the manager if it is still there.
template <class Ad>
sdk::LoadCallback<Ad> OnLoad(Self self, LoadFailureLines lines,
                             void (Admob_Manager_7_4_0::*loaded)(std::shared_ptr<Ad>)) {
  // Captures by value, since the report can come after the requesting method has returned. The
  // error is tested first, so a report with an error counts as failed whatever the ad pointer
  // holds.
  return [self, lines, loaded](std::shared_ptr<Ad> ad, const std::optional<sdk::LoadAdError>& error) {
    if (error) {
      engine::log::Info(std::string(lines.withError) + error->message);
      return;
    }
    if (!ad) {
      engine::log::Info(lines.withoutAd);
      return;
    }
    // The handle gives null once the manager is gone; the ad is then not stored and no events are
    // subscribed.
    if (Admob_Manager_7_4_0* manager = self.get()) (manager->*loaded)(std::move(ad));
  };
}

}  // namespace

void Admob_Manager_7_4_0::Describe(engine::ComponentType::Builder& type) {
  // The strings are the names scene data uses for these members, so renaming a member in code must
  // leave its string as it is.
  type.Field<&Admob_Manager_7_4_0::AdmobAppKey>("AdmobAppKey")
      .Field<&Admob_Manager_7_4_0::AdmobBanner_Key>("AdmobBanner_Key")
      .Field<&Admob_Manager_7_4_0::AdmobInterstitial_Key>("AdmobInterstitial_Key")
      .Field<&Admob_Manager_7_4_0::AdmobRewarded_Key>("AdmobRewarded_Key")
      .Field<&Admob_Manager_7_4_0::AdmobAOA_Key>("AdmobAOA_Key")
      .Field<&Admob_Manager_7_4_0::debugMode>("debugMode")
      .Field<&Admob_Manager_7_4_0::adPosition_Admob>("adPosition_Admob")
      .Operation<&Admob_Manager_7_4_0::RequestBannerAd>("RequestBannerAd")
      .Operation<&Admob_Manager_7_4_0::ShowBannerAd>("ShowBannerAd")
      .Operation<&Admob_Manager_7_4_0::HideBannerAd>("HideBannerAd")
      .Operation<&Admob_Manager_7_4_0::DestroyBannerAd>("DestroyBannerAd")
      .Operation<&Admob_Manager_7_4_0::RequestAndLoadInterstitialAd>("RequestAndLoadInterstitialAd")
      .Operation<&Admob_Manager_7_4_0::ShowInterstitialAd>("ShowInterstitialAd")
      .Operation<&Admob_Manager_7_4_0::DestroyInterstitialAd>("DestroyInterstitialAd")
      .Operation<&Admob_Manager_7_4_0::RequestAndLoadRewardedAd>("RequestAndLoadRewardedAd")
      .Operation<&Admob_Manager_7_4_0::ShowRewardedAd>("ShowRewardedAd")
      .Operation<&Admob_Manager_7_4_0::AllRewardedAds_Success>("AllRewardedAds_Success")
      .Operation<&Admob_Manager_7_4_0::RequestAndLoadAppOpenAd>("RequestAndLoadAppOpenAd")
      .Operation<&Admob_Manager_7_4_0::ShowAppOpenAd>("ShowAppOpenAd")
      .Operation<&Admob_Manager_7_4_0::DestroyAppOpenAd>("DestroyAppOpenAd");
}

sdk::MobileAds& Admob_Manager_7_4_0::Ads() const { return world()->Subsystem<Services>().ads(); }

// All four formats build their requests here, so a change to the request reaches each of them.
sdk::AdRequest Admob_Manager_7_4_0::CreateAdRequest() { return sdk::AdRequest{{"admob-mediation"}}; }

void Admob_Manager_7_4_0::PrintStatus(std::string_view message) { engine::log::Info(message); }

// The amount is in millionths of the currency unit and is logged unscaled: 0.0025 USD ends the
// line with "(currency: USD, value: 2500".
void Admob_Manager_7_4_0::PrintPaidEvent(std::string_view event, const sdk::AdValue& value) {
  // The line has no closing parenthesis; readers of the log match it as it is.
  PrintStatus(std::string(event) + " (currency: " + value.currencyCode +
              ", value: " + std::to_string(value.valueMicros));
}

// Static, like PrintStatus, so that the opened handlers can report without holding a handle to the
// manager.
void Admob_Manager_7_4_0::SendAnalyticsEvent(std::string_view name) {
  // Without a handler the event is lost, as it is before analytics is ready.
  if (FirebaseHandler* analytics = FirebaseHandler::instance.get()) analytics->LogCustomEvent(std::string(name));
}

// --- Wake and start ---------------------------------------------------------------------------

void Admob_Manager_7_4_0::Awake() {
  // A second manager (a scene that holds one visited again) would initialise the SDK again and
  // answer every return to the foreground with a second app-open ad.
  if (!engine::RegisterSharedInstance(s_Instance, this)) {
    // Removes the whole game object, not just this component, and returns before the object is
    // marked to outlive its scene.
    world()->Destroy(&gameObject());
    return;
  }
  // Carries the loaded ads, the pending reward flags and the app state subscription across scene
  // changes.
  world()->DontDestroyOnLoad(gameObject());
}

void Admob_Manager_7_4_0::Start() {
  // A duplicate may still reach Start before its destruction takes effect; this stops it from
  // initialising the SDK.
  if (s_Instance.get() != this) return;
  // Has to precede initialisation, whose report triggers the first loads: they read the
  // identifiers at the moment of the request.
  if (debugMode) UseTestAdUnits();
  sdk::MobileAds& ads = Ads();
  // Consent must reach the mediated network before the SDK initialises it.
  world()->Subsystem<PlayServices>().ConnectMediationConsent(
      [sdk = ads.weak_from_this()](const std::string& metadataKey, bool granted) {
        // The weak reference keeps the consent listener from prolonging the SDK object's life; an
        // answer that comes after it is gone is dropped.
        if (auto held = sdk.lock()) held->SetMediationConsent(metadataKey, granted);
      });
  ads.Initialize([self = Self(this)](const sdk::AdapterStatusMap& adapters) {
    if (self) self->OnInitialized(adapters);
  });
}

void Admob_Manager_7_4_0::OnDestroy() {
  // Zero stands for no subscription, as in a duplicate or a manager destroyed before the SDK
  // reported that it was ready. Neither has anything to undo.
  if (appStateSubscription_ != 0) Ads().appStateNotifier().Unsubscribe(appStateSubscription_);
  appStateSubscription_ = 0;
}

// Replaces what the scene set. AdmobAppKey keeps its value, since no request here reads it.
void Admob_Manager_7_4_0::UseTestAdUnits() {
  AdmobBanner_Key = sdk::TestAdUnits::kBanner;
  AdmobInterstitial_Key = sdk::TestAdUnits::kInterstitial;
  AdmobRewarded_Key = sdk::TestAdUnits::kRewarded;
  AdmobAOA_Key = sdk::TestAdUnits::kAppOpen;
}

// Adapter states are logged and decide nothing: the three loads start even when an adapter is not
// ready.
void Admob_Manager_7_4_0::OnInitialized(const sdk::AdapterStatusMap& adapters) {
  for (const auto& [name, status] : adapters) {
    switch (status.state) {
      case sdk::AdapterState::NotReady:
        PrintStatus("Adapter: " + name + " not ready.");
        break;
      case sdk::AdapterState::Ready:
        PrintStatus("Adapter: " + name + " is initialized.");
        break;
    }
  }
  RequestAndLoadInterstitialAd();
  RequestAndLoadRewardedAd();
  RequestAndLoadAppOpenAd();
  // Comes after the app-open request, so a return to the foreground is not acted on before an ad
  // has been asked for. The returned number is what OnDestroy needs to unsubscribe.
  appStateSubscription_ = Ads().appStateNotifier().Subscribe([self = Self(this)](sdk::AppState state) {
    if (self) self->OnAppStateChanged(state);
  });
}

// --- Interstitial -----------------------------------------------------------------------------

void Admob_Manager_7_4_0::RequestAndLoadInterstitialAd() {
  PrintStatus("Requesting Interstitial ad.");
  // Released but still referenced: the SDK reports it as not showable until a load replaces it.
  if (interstitialAd) interstitialAd->Destroy();
  Ads().LoadInterstitial(AdmobInterstitial_Key, CreateAdRequest(),
                         OnLoad<sdk::InterstitialAd>(this,
                                                     {"Interstitial ad failed to load with error: ",
                                                      "Interstitial ad failed to load."},
                                                     &Admob_Manager_7_4_0::OnInterstitialLoaded));
}

void Admob_Manager_7_4_0::OnInterstitialLoaded(std::shared_ptr<sdk::InterstitialAd> ad) {
  PrintStatus("Interstitial ad loaded.");
  // The held pointer changes here, on success. After a failed load the destroyed ad stays in
  // place, and ShowInterstitialAd finds it not showable.
  interstitialAd = std::move(ad);
  // Subscriptions belong to one ad object, so every newly loaded ad needs its full set again.
  interstitialAd->opened().Subscribe([] {
    PrintStatus("Interstitial ad opening.");
    SendAnalyticsEvent("af_inters");
  });
  interstitialAd->closed().Subscribe([self = Self(this)] {
    PrintStatus("Interstitial ad closed.");
    if (self) self->RequestAndLoadInterstitialAd();
  });
  interstitialAd->failedToShow().Subscribe([](const sdk::AdError& error) {
    PrintStatus("Interstitial ad failed to show with error: " + error.message);
  });
  interstitialAd->paid().Subscribe(
      [](const sdk::AdValue& value) { PrintPaidEvent("Interstitial ad received a paid event.", value); });
}

void Admob_Manager_7_4_0::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    interstitialAd->Show();
    return;
  }
  // This call shows nothing: it starts a load, and the caller has to ask again later. It is also
  // how loading resumes after a failed load.
  PrintStatus("Interstitial ad is not ready yet.");
  RequestAndLoadInterstitialAd();
}

void Admob_Manager_7_4_0::DestroyInterstitialAd() {
  // The pointer is kept, so the next ShowInterstitialAd takes its not-ready branch and requests a
  // new ad.
  if (interstitialAd) interstitialAd->Destroy();
}

// --- Rewarded ---------------------------------------------------------------------------------

void Admob_Manager_7_4_0::RequestAndLoadRewardedAd() {
  PrintStatus("Requesting Rewarded ad.");
  // The held ad is neither destroyed nor cleared for this request; it stays until OnRewardedLoaded
  // replaces it.
  Ads().LoadRewarded(AdmobRewarded_Key, CreateAdRequest(),
                     OnLoad<sdk::RewardedAd>(this,
                                             {"Rewarded ad failed to load with error: ", "Rewarded ad failed to load."},
                                             &Admob_Manager_7_4_0::OnRewardedLoaded));
}

void Admob_Manager_7_4_0::OnRewardedLoaded(std::shared_ptr<sdk::RewardedAd> ad) {
  PrintStatus("Rewarded ad loaded.");
  rewardedAd = std::move(ad);
  rewardedAd->opened().Subscribe([] {
    PrintStatus("Rewarded ad opening.");
    SendAnalyticsEvent("af_reward");
  });
  rewardedAd->closed().Subscribe([self = Self(this)] {
    PrintStatus("Rewarded ad closed.");
    if (self) self->RequestAndLoadRewardedAd();
  });
  rewardedAd->failedToShow().Subscribe([](const sdk::AdError& error) {
    PrintStatus("Rewarded ad failed to show with error: " + error.message);
  });
  rewardedAd->paid().Subscribe(
      [](const sdk::AdValue& value) { PrintPaidEvent("Rewarded ad received a paid event.", value); });
}

void Admob_Manager_7_4_0::ShowRewardedAd() {
  // Null until a first load succeeds. No method here resets it, so later calls go on to Show.
  if (!rewardedAd) {
    PrintStatus("Rewarded ad is not ready yet.");
    RequestAndLoadRewardedAd();
    return;
  }
  // An ad already shown goes to the SDK again, which reports it as failed to show.
  rewardedAd->Show([self = Self(this)](const sdk::Reward& reward) {
    // Payment hangs on the SDK's report of an earned reward, not on the ad being opened or closed.
    if (self) self->OnRewardEarned(reward);
  });
}

// The reported amount goes to the log alone. The flags and constants set the payment: a report of
// 1 with DoubleCoin set still adds 5 energy.
void Admob_Manager_7_4_0::OnRewardEarned(const sdk::Reward& reward) {
  PrintStatus("Rewarded ad granted a reward: " + DecimalText(reward.amount));
  AllRewardedAds_Success();
}

void Admob_Manager_7_4_0::AllRewardedAds_Success() {
  // Clearing a flag as it is paid makes each request pay once; with both flags down, a further
  // call changes nothing.
  if (DoubleCoin) {
    engine::PreferenceStore& prefs = world()->prefs();
    // Adds without a cap: 8 becomes 13, which PowerManager cuts to 10 in the menu scene.
    prefs.SetInt(keys::kPower, prefs.GetInt(keys::kPower) + kEnergyReward);
    DoubleCoin = false;
    return;
  }
  if (rewardvideo) {
    rewardvideo = false;
    GameManager::Instance().SetCoins(kCoinReward);
    // Runs after the coins are set, so the menu can show the new figure. Without a menu the coins
    // are still paid. Energy needs no such call, because PowerManager redraws it every frame in
    // the menu.
    if (MainMenuManager* menu = MainMenuManager::instanCE.get()) menu->UpdateUI();
  }
}

// --- App open ---------------------------------------------------------------------------------

void Admob_Manager_7_4_0::RequestAndLoadAppOpenAd() {
  PrintStatus("Requesting App Open ad.");
  // Clears the pointer as well, so IsAppOpenAdAvailable answers false until the new ad arrives.
  DestroyAppOpenAd();
  Ads().LoadAppOpen(AdmobAOA_Key, sdk::ScreenOrientation::Landscape, CreateAdRequest(),
                    OnLoad<sdk::AppOpenAd>(this,
                                           {"App open ad failed to load with error: ", "App open ad failed to load."},
                                           &Admob_Manager_7_4_0::OnAppOpenLoaded));
}

void Admob_Manager_7_4_0::OnAppOpenLoaded(std::shared_ptr<sdk::AppOpenAd> ad) {
  PrintStatus("App Open ad loaded. Please background the app and return.");
  appOpenAd = std::move(ad);
  // Counted from the ad's arrival, not from its request. An ad loaded at 09:00 can be shown until
  // just before 13:00, because the availability test is a strict "earlier than".
  appOpenExpireTime = world()->clock().Now().AddSeconds(APPOPEN_TIMEOUT.count());
  appOpenAd->opened().Subscribe([] {
    SendAnalyticsEvent("af_AOA");
    PrintStatus("App open ad opened.");
  });
  appOpenAd->closed().Subscribe([self = Self(this)] {
    PrintStatus("App open ad closed.");
    if (self) self->RequestAndLoadAppOpenAd();
  });
  // A failed show requests a new ad just as closing does. That request destroys the held ad while
  // its own event is being handled, so it comes last in both handlers.
  appOpenAd->failedToShow().Subscribe([self = Self(this)](const sdk::AdError& error) {
    PrintStatus("App open ad failed to show with error: " + error.message);
    if (self) self->RequestAndLoadAppOpenAd();
  });
}

bool Admob_Manager_7_4_0::IsAppOpenAdAvailable() const {
  // The null test must stay first, since CanShowAd is called through the pointer. The age test is
  // the game's own limit, on top of the SDK's answer.
  return appOpenAd && appOpenAd->CanShowAd() && world()->clock().Now() < appOpenExpireTime;
}

void Admob_Manager_7_4_0::OnAppStateChanged(sdk::AppState state) {
  PrintStatus("App State is " + std::string(sdk::AppStateName(state)));
  // Other states are logged and lead to nothing further.
  if (state == sdk::AppState::Foreground) ShowAppOpenAd();
}

void Admob_Manager_7_4_0::ShowAppOpenAd() {
  // Asked once and kept, so that the logged word and the decision to show cannot differ.
  const bool available = IsAppOpenAdAvailable();
  PrintStatus(std::string("ShowAppOpenAd:") + (available ? "True" : "False"));
  if (available) appOpenAd->Show();
}

void Admob_Manager_7_4_0::DestroyAppOpenAd() {
  if (!appOpenAd) return;
  appOpenAd->Destroy();
  appOpenAd = nullptr;
}

// --- Banner -----------------------------------------------------------------------------------

void Admob_Manager_7_4_0::RequestBannerAd() {
  PrintStatus("Requesting Banner ad.");
  // Takes down the earlier banner first, so that repeated requests do not leave two of them.
  if (bannerView) bannerView->Destroy();
  bannerView = Ads().CreateBanner(AdmobBanner_Key, sdk::AdSize::Banner(), adPosition_Admob);
  // Weak: the banner's own handlers must not keep it alive.
  bannerView->loadedEvent().Subscribe([banner = std::weak_ptr<sdk::BannerView>(bannerView)] {
    PrintStatus("Banner ad loaded.");
    // A loaded banner is hidden at once and waits for ShowBannerAd; a call made before the load
    // finished is overridden here.
    if (auto loaded = banner.lock()) loaded->Hide();
  });
  bannerView->loadFailed().Subscribe([](const sdk::LoadAdError& error) {
    PrintStatus("Banner ad failed to load with error: " + error.message);
  });
  bannerView->paid().Subscribe(
      [](const sdk::AdValue& value) { PrintPaidEvent("Banner ad received a paid event.", value); });
  // Starts the load last, when the handlers above are in place to receive its outcome.
  bannerView->LoadAd(CreateAdRequest());
}

void Admob_Manager_7_4_0::ShowBannerAd() {
  // Without a requested banner this does nothing; it does not start a request itself.
  if (bannerView) bannerView->Show();
}

void Admob_Manager_7_4_0::HideBannerAd() {
  if (bannerView) bannerView->Hide();
}

void Admob_Manager_7_4_0::DestroyBannerAd() {
  if (!bannerView) return;
  bannerView->Destroy();
  // With the pointer cleared, later show and hide calls do nothing until RequestBannerAd makes a
  // new banner.
  bannerView = nullptr;
}

}  // namespace game
