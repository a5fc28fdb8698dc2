#include "game/menu/sTOE.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/services/Admob_Manager_7_4_0.h"

namespace game {
namespace {

constexpr int kUnitsPerSale = 5;
constexpr int kFullEnergy = 10;

}  // namespace

void sTOE::Describe(engine::ComponentType::Builder& type) {
  type.Field<&sTOE::LowCash>("LowCash")
      .Field<&sTOE::Congrats>("Congrats")
      .Operation<&sTOE::BuyGrenades>("BuyGrenades")
      .Operation<&sTOE::MedKit>("MedKit")
      .Operation<&sTOE::Power>("Power")
      .Operation<&sTOE::PackBuy>("PackBuy");
}

void sTOE::OnEnable() {
  if (Admob_Manager_7_4_0* ads = Admob_Manager_7_4_0::Instance()) {
    ads->ShowInterstitialAd();
  } else {
    engine::log::Error("sTOE: no ad manager to show an interstitial ad");
  }
}

void sTOE::BuyGrenades() { Sell(grenadePrice, {keys::kGernadesCountPlayer}); }

void sTOE::MedKit() { Sell(MedKitPrice, {keys::kHalthKitCount}); }

// Energy is sold only up to full: a full store sells nothing and says nothing.
void sTOE::Power() {
  engine::PreferenceStore& prefs = world()->prefs();
  if (prefs.GetInt(keys::kPower) >= kFullEnergy) return;
  if (Sell(PowerPrice, {keys::kPower}) && prefs.GetInt(keys::kPower) > kFullEnergy) {
    prefs.SetInt(keys::kPower, kFullEnergy);
  }
}

// The pack's energy is not capped here; the menu's refill clock brings it back to full.
void sTOE::PackBuy() { Sell(packPrice, {keys::kPower, keys::kHalthKitCount, keys::kGernadesCountPlayer}); }

bool sTOE::Sell(int price, std::initializer_list<std::string_view> grants) {
  GameManager& progress = GameManager::Instance();
  if (progress.GetCoins() < price) {
    if (LowCash) LowCash->SetActive(true);
    return false;
  }
  progress.SetCoins(-price);
  RefreshMenuWallet();
  for (const std::string_view key : grants) Grant(key);
  if (Congrats) Congrats->SetActive(true);
  return true;
}

void sTOE::RefreshMenuWallet() {
  if (MainMenuManager* menu = MainMenuManager::instanCE.get()) {
    menu->UpdateUI();
  } else {
    engine::log::Error("sTOE: no main menu to refresh the coin display");
  }
}

// Held to the integer range, as the coin balance is: past it the counter would wrap to a debt.
void sTOE::Grant(std::string_view key) {
  engine::PreferenceStore& prefs = world()->prefs();
  const std::int64_t sum = std::int64_t{prefs.GetInt(key)} + kUnitsPerSale;
  prefs.SetInt(key, static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
}

}  // namespace game
