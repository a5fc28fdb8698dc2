#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The menu's consumables store: grenades, medkits, energy and a pack of all three, each bought
// with coins and added to the stored counters the mission spends. Opening the store asks the ad
// manager for an interstitial ad.
class sTOE : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Shown when the coins do not cover a price, and after a sale; the panel's own controls close
  // them.
  engine::Handle<engine::GameObject> LowCash;
  engine::Handle<engine::GameObject> Congrats;

  void BuyGrenades();
  void MedKit();
  void Power();
  void PackBuy();

  void OnEnable() override;

 private:
  // Charges `price` and adds the sale's amount to each of `grants`; false when the coins fell short.
  bool Sell(int price, std::initializer_list<std::string_view> grants);
  void RefreshMenuWallet();
  void Grant(std::string_view key);

  int grenadePrice = 1000;
  int PowerPrice = 1000;
  int MedKitPrice = 2000;
  int packPrice = 5000;
};

}  // namespace game
