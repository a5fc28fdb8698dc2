#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/menu/MainMenuManager.h"
#include "game/services/Admob_Manager_7_4_0.h"
#include "game/ui/ToastHelper.h"

namespace game {

void MainMenuManager::privacyLink() {
  // Without a browser to show it, the player still gets the address of the policy.
  if (!world()->urlOpener().Open(privacyPolicyAddress)) {
    ToastHelper::ShowToast(*world(), "Privacy policy: " + privacyPolicyAddress, true);
  }
}

void MainMenuManager::PrivacyLink() {
  // Handing the platform an empty address would at best open a blank browser page.
  engine::log::Info("MainMenuManager: PrivacyLink has no page; use privacyLink for the privacy policy");
}

void MainMenuManager::MoreGames() { world()->urlOpener().Open(developerPageAddress); }

void MainMenuManager::Tarn_Promotion() { world()->urlOpener().Open(tarnStoreAddress); }

void MainMenuManager::Quillon_Promotion() { world()->urlOpener().Open(quillonStoreAddress); }

void MainMenuManager::quitGame() { world()->Quit(); }

void MainMenuManager::CallRewardedVideoPower() { ShowRewardedAdFor(RewardedOffer::Energy); }

void MainMenuManager::CallRewardedVideoCoins() { ShowRewardedAdFor(RewardedOffer::Coins); }

void MainMenuManager::ShowRewardedAdFor(RewardedOffer offer) {
  Admob_Manager_7_4_0* ads = Admob_Manager_7_4_0::Instance();
  if (!ads) {
    engine::log::Error("MainMenuManager: no ad manager to show a rewarded ad");
    return;
  }
  // Each request names the one reward it wants: a flag left over from an ad the player closed
  // early must not decide what this one pays.
  ads->DoubleCoin = offer == RewardedOffer::Energy;
  ads->rewardvideo = offer == RewardedOffer::Coins;
  ads->ShowRewardedAd();
}

}  // namespace game
