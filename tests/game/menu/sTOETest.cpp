/*
 * Tests what the store sells and what it tells the player. Sales run as a table: a row sets the
 * stored coins and energy, calls one purchase method, then checks the balances, the notices and
 * the menu's wallet text. Separate tests cover counters near the integer limit, the ad request
 * made when the panel opens, and a store without a menu. State passes between test and store
 * through the world's preferences.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menu/sTOE.h"
#include "game/services/Admob_Manager_7_4_0.h"
#include "tests/game/menu/MainMenuTesting.h"

namespace game {
namespace {

// The store panel inside the menu, its notices hidden. It is built inactive so that a test can
// open it when it likes.
class StoreWorld : public testing::MainMenuWorld {
 protected:
  StoreWorld() {
    panel = Panel("Store");
    store = panel->AddComponent<sTOE>();
    store->LowCash = Panel("LowCash");
    store->Congrats = Panel("Congrats");
    Frames(1);
  }

  engine::PreferenceStore& prefs() { return world.prefs(); }
  int Stored(const char* key) { return prefs().GetInt(key); }

  engine::GameObject* panel = nullptr;
  sTOE* store = nullptr;
};

// One sale: the balances before and after, and which notice must appear. The letters in addedTo
// pick the counters that grow by added, so "GH" with 5 expects both to go from 10 to 15, while an
// empty text expects both to stay at 10.
struct SaleCase {
  const char* name;
  void (*buy)(sTOE&);
  int coins;
  int power;
  int coinsAfter;
  int powerAfter;
  int added;  // to grenades and medkits, each from 10
  const char* addedTo;
  bool lowCash;
  bool congrats;
};

class StoreSaleTest : public StoreWorld, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(StoreSaleTest, ChargesGrantsAndTells) {
  const SaleCase& c = GetParam();
  prefs().SetInt("Coins", c.coins);
  prefs().SetInt("Power", c.power);
  prefs().SetInt("GernadesCountPlayer", 10);
  prefs().SetInt("HalthKitCount", 10);
  c.buy(*store);

  EXPECT_EQ(Stored("Coins"), c.coinsAfter);
  EXPECT_EQ(Stored("Power"), c.powerAfter);
  const std::string addedTo = c.addedTo;
  EXPECT_EQ(Stored("GernadesCountPlayer"), 10 + (addedTo.find('G') != std::string::npos ? c.added : 0));
  EXPECT_EQ(Stored("HalthKitCount"), 10 + (addedTo.find('H') != std::string::npos ? c.added : 0));
  EXPECT_EQ(Shown(store->LowCash), c.lowCash);
  EXPECT_EQ(Shown(store->Congrats), c.congrats);
  // The test writes the coins straight to the preferences, which does not touch the menu's text. A
  // sale of 2500 down to 500 must therefore show "500", while a refused one leaves "0".
  EXPECT_EQ(menu->CoinsText[0]->text(), c.congrats ? std::to_string(c.coinsAfter) : "0")
      << "a sale refreshes the menu's wallet";
  EXPECT_FALSE(log.Contains("sTOE"));
}

// Rows with the exact price and with one coin less pin the boundary of each price. Bought alone,
// energy adds up to 5 but stops at 10, so 9 becomes 10 and 0 becomes 5. The pack's energy has no
// such limit, so 8 becomes 13.
INSTANTIATE_TEST_SUITE_P(
    Sales, StoreSaleTest,
    ::testing::Values(
        SaleCase{"GrenadesForExactlyThePrice", [](sTOE& s) { s.BuyGrenades(); }, 1000, 3, 0, 3, 5, "G", false, true},
        SaleCase{"GrenadesShortByOne", [](sTOE& s) { s.BuyGrenades(); }, 999, 3, 999, 3, 0, "", true, false},
        SaleCase{"MedkitsForExactlyThePrice", [](sTOE& s) { s.MedKit(); }, 2500, 3, 500, 3, 5, "H", false, true},
        SaleCase{"MedkitsShortByOne", [](sTOE& s) { s.MedKit(); }, 1999, 3, 1999, 3, 0, "", true, false},
        SaleCase{"EnergyUpToFull", [](sTOE& s) { s.Power(); }, 1000, 9, 0, 10, 0, "", false, true},
        SaleCase{"EnergyFromEmpty", [](sTOE& s) { s.Power(); }, 1500, 0, 500, 5, 0, "", false, true},
        SaleCase{"EnergyShortOfCoins", [](sTOE& s) { s.Power(); }, 999, 4, 999, 4, 0, "", true, false},
        SaleCase{"EnergyWhenFullSellsNothingAndSaysNothing", [](sTOE& s) { s.Power(); }, 5000, 10, 5000, 10, 0, "",
                 false, false},
        SaleCase{"PackAddsEnergyPastFull", [](sTOE& s) { s.PackBuy(); }, 5000, 8, 0, 13, 5, "GH", false, true},
        SaleCase{"PackShortByOne", [](sTOE& s) { s.PackBuy(); }, 4999, 8, 4999, 8, 0, "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreWorld, CountersAtTheTopOfTheRangeStayThere) {
  prefs().SetInt("Coins", 5000);
  // The pack adds 5, and INT_MAX - 2 + 5 would overflow a signed int, so the sum has to stop at
  // INT_MAX.
  prefs().SetInt("GernadesCountPlayer", INT_MAX - 2);
  prefs().SetInt("HalthKitCount", INT_MAX);
  store->PackBuy();
  EXPECT_EQ(Stored("GernadesCountPlayer"), INT_MAX);
  EXPECT_EQ(Stored("HalthKitCount"), INT_MAX);
  // Power was not set in this test, so the pack's 5 are counted from zero.
  EXPECT_EQ(Stored("Power"), 5);
}

TEST_F(StoreWorld, EachOpeningAsksForAnInterstitialAndWithoutAnAdManagerSaysSo) {
  panel->SetActive(true);
  EXPECT_EQ(log.Count("sTOE: no ad manager to show an interstitial ad"), 1);

  panel->SetActive(false);
  world.CreateObject("Ads")->AddComponent<Admob_Manager_7_4_0>();
  ASSERT_NE(Admob_Manager_7_4_0::Instance(), nullptr);
  // Drops the line from the first opening, so the count below covers just the two openings with an
  // ad manager.
  log.Clear();
  for (int opening = 0; opening < 2; ++opening) {
    panel->SetActive(true);
    panel->SetActive(false);
  }
  EXPECT_EQ(log.Count("Interstitial ad is not ready yet."), 2);
}

// Outside the menu the store still sells; only the wallet display it cannot reach is skipped.
TEST(StoreWithoutMenuTest, SellsAndLogsThatNoMenuIsThere) {
  // A plain TEST is used because the StoreWorld fixture would bring a menu with it.
  engine::LogCapture log;
  engine::World world;
  testing::FreshGameManager progress{world};
  sTOE* store = world.CreateObject("Store")->AddComponent<sTOE>();
  world.prefs().SetInt("Coins", 1000);
  store->BuyGrenades();

  EXPECT_EQ(world.prefs().GetInt("Coins"), 0);
  EXPECT_EQ(world.prefs().GetInt("GernadesCountPlayer"), 5);
  EXPECT_EQ(log.Count("sTOE: no main menu to refresh the coin display"), 1);
}

}  // namespace
}  // namespace game
