/*
 * Drives the gun shop through the menu's own click methods and reads the result back from the
 * widgets and the preference store. The fixture fills the menu's lists before the first frame,
 * since start-up reads them; Frames(1) then runs the start-up, and the tests browse, switch
 * category, buy and select. Three pieces of state stay apart throughout: the browse index in
 * counter, the gun on display, and the selected gun stored per category. Display() condenses the
 * visible shop into one string, so a single comparison covers category, name, price and ownership.
 * The last tests cover the hero statistics and the picture of the selected gun.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/showCurrentGun.h"
#include "game/progress/GameManager.h"
#include "tests/game/menu/MainMenuTesting.h"

namespace game {
namespace {

// A shop of three assault rifles and two sniper rifles (the categories differ in size so that a
// limit taken from the wrong list shows), each with a model, around the menu of MainMenuWorld.
class MainMenuGunShopTest : public testing::MainMenuWorld {
 protected:
  MainMenuGunShopTest() {
    menu->AssaultGunName = {"Ranger", "Vandal", "Tempest"};
    menu->AssaultGunDescription = {"steady", "punchy", "fast"};
    menu->SniperGunName = {"Heron", "Longbow"};
    menu->SniperGunDescription = {"quiet", "heavy"};
    menu->assaultWeaponPrice = {0, 500, 1200};
    menu->sniperWeaponPrice = {0, 900};
    menu->AssaultGunNameText = NewText("AssaultName");
    menu->AssaultGunDescriptionText = NewText("AssaultDescription");
    menu->SniperGunNameText = NewText("SniperName");
    menu->SniperGunDescriptionText = NewText("SniperDescription");
    for (const std::string& name : menu->AssaultGunName) menu->AssaultGuns.push_back(Panel("Model " + name, true));
    for (const std::string& name : menu->SniperGunName) menu->Snipergun.push_back(Panel("Model " + name, true));
    menu->WeaponPrice = NewText("Price");
    menu->SelectWeapon = world.CreateObject("Select")->AddComponent<engine::Button>();
    menu->Assault = Tab("AssaultTab");
    menu->Sniper = Tab("SniperTab");
    menu->Locked = Panel("Locked", true);
    menu->bUYwEAPON = Panel("Buy", true);
    menu->OutOffCash = Panel("OutOffCash");
  }

  // The mark has to be the tab's first child, because Display() reads GetChild(0) to learn which
  // category is shown.
  engine::Button* Tab(const std::string& name) {
    engine::GameObject* tab = world.CreateObject(name);
    world.CreateObject(name + "Mark", tab);
    return tab->AddComponent<engine::Button>();
  }

  engine::PreferenceStore& prefs() { return world.prefs(); }
  GameManager& game() { return GameManager::Instance(); }

  // The gun on display as "category name price owned|locked", with the models and marks checked.
  std::string Display() {
    // The category is taken from the assault tab's mark, and everything below is checked against
    // it. The checks are EXPECTs because GoogleTest's ASSERT macros return without a value and
    // cannot be used in a function that returns a string.
    const bool assault = Shown(menu->Assault->gameObject().GetChild(0));
    EXPECT_NE(assault, Shown(menu->Sniper->gameObject().GetChild(0))) << "exactly one tab is marked";
    const auto& models = assault ? menu->AssaultGuns : menu->Snipergun;
    const auto& others = assault ? menu->Snipergun : menu->AssaultGuns;
    int shownModels = 0;
    for (const auto& model : models) shownModels += Shown(model) ? 1 : 0;
    for (const auto& model : others) EXPECT_FALSE(Shown(model)) << model->name();
    EXPECT_EQ(shownModels, 1) << "one model of the category on show";
    // The select button's interactable state stands for ownership; the lock and the buy button
    // must both show the opposite.
    const bool owned = menu->SelectWeapon->interactable();
    EXPECT_EQ(Shown(menu->Locked), !owned);
    EXPECT_EQ(Shown(menu->bUYwEAPON), !owned);
    const auto& name = assault ? menu->AssaultGunNameText : menu->SniperGunNameText;
    return std::string(assault ? "assault " : "sniper ") + TextOf(name) + " " + TextOf(menu->WeaponPrice) + " " +
           (owned ? "owned" : "locked");
  }
};

TEST_F(MainMenuGunShopTest, FirstStartOwnsAndSelectsTheFirstGunOfEachCategoryAndShowsTheAssaultOne) {
  // Set to 2 before start-up so that the tests below can tell the browse index from the gun on
  // display, which is gun 0.
  menu->counter = 2;
  Frames(1);
  EXPECT_EQ(prefs().GetInt("FirstTime"), 1);
  EXPECT_EQ(prefs().GetInt("FirstTime2"), 1);
  for (const std::string key : {"AssaultGunUnlock0", "SniperGunUnlock0"}) EXPECT_EQ(prefs().GetInt(key), 1) << key;
  for (const std::string key : {"AssaultGunUnlock1", "AssaultGunUnlock2", "SniperGunUnlock1"}) {
    // The key's presence is checked apart from its value, so that a stored 0 is told from a key
    // that was not written.
    EXPECT_TRUE(prefs().HasKey(key)) << key;
    EXPECT_EQ(prefs().GetInt(key), 0) << key;
  }
  EXPECT_FALSE(prefs().HasKey("SniperGunUnlock2")) << "the sniper catalogue has two guns";
  EXPECT_TRUE(prefs().HasKey("CurrentAssaultGun") && prefs().HasKey("CurrentSniperGun"));
  EXPECT_EQ(Display(), "assault Ranger 0 owned");
  EXPECT_EQ(TextOf(menu->AssaultGunDescriptionText), "steady");
  EXPECT_EQ(menu->counter, 2) << "the start-up leaves the browse index alone";

  // The scene's start index points at a gun nobody owns; the gun on display is the one selected.
  menu->SelectGun();
  EXPECT_EQ(prefs().GetInt("CurrentAssaultGun"), 0);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(MainMenuGunShopTest, ALaterStartKeepsTheGunKeysAndShowsTheCategoryLastChosenAtItsSelectedGun) {
  // With both flags already set, start-up must not write the unlock keys again; the missing
  // "AssaultGunUnlock0" below shows it, and gun 0 therefore appears locked.
  prefs().SetInt("FirstTime", 1);
  prefs().SetInt("FirstTime2", 1);
  prefs().SetInt("SniperGunUnlock1", 1);
  prefs().SetInt("CurrentSniperGun", 1);
  game().AssaultRifel = false;
  Frames(1);
  EXPECT_FALSE(prefs().HasKey("AssaultGunUnlock0"));
  EXPECT_EQ(Display(), "sniper Longbow 900 owned");
  EXPECT_EQ(TextOf(menu->SniperGunDescriptionText), "heavy");

  menu->AssaultVsSniper(true);
  EXPECT_TRUE(game().AssaultRifel);
  EXPECT_EQ(Display(), "assault Ranger 0 locked") << "gun 0 was never written as owned in this store";
}

TEST_F(MainMenuGunShopTest, BrowsingStaysInsideTheShownCategorysOwnList) {
  Frames(1);
  menu->LeftClickGun();
  EXPECT_EQ(menu->counter, 0);
  EXPECT_EQ(Display(), "assault Ranger 0 owned");
  menu->RightClickGun();
  EXPECT_EQ(Display(), "assault Vandal 500 locked");
  menu->RightClickGun();
  // The third step right would reach 3, but the assault list ends at index 2, so the index stays
  // there.
  menu->RightClickGun();
  EXPECT_EQ(menu->counter, 2);
  EXPECT_EQ(Display(), "assault Tempest 1200 locked");

  menu->AssaultVsSniper(false);
  EXPECT_EQ(menu->counter, 2) << "the category switch leaves the browse index alone";
  EXPECT_EQ(Display(), "sniper Heron 0 owned") << "the switch shows the selected sniper gun";
  // The index is still 2 from the assault list, beyond the two sniper guns, so this step has to
  // bring it back to 1 instead of moving on to 3.
  menu->RightClickGun();
  EXPECT_EQ(menu->counter, 1) << "the sniper list has two guns";
  EXPECT_EQ(Display(), "sniper Longbow 900 locked");
  EXPECT_FALSE(prefs().GetInt("CurrentSniperGun")) << "browsing selects nothing";

  // Adding 1 to INT_MAX or taking 1 from INT_MIN overflows a signed int, which is undefined in
  // C++, so the limits have to be applied without doing that sum first.
  menu->counter = INT_MAX;
  menu->RightClickGun();
  EXPECT_EQ(menu->counter, 1);
  menu->counter = INT_MIN;
  menu->LeftClickGun();
  EXPECT_EQ(menu->counter, 0);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

struct PurchaseCase {
  const char* name;
  int coins;
  int price;
  bool bought;
  int coinsAfter;
  bool outOfCash;
};

// GoogleTest uses this to print a failing parameter by its name; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const PurchaseCase& c) { return out << c.name; }

// The leading colons are needed: inside namespace game a plain testing:: finds game::testing,
// which holds the fixtures, and not GoogleTest's namespace.
class MainMenuGunPurchaseTest : public MainMenuGunShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(MainMenuGunPurchaseTest, BuyingTheGunOnDisplay) {
  const PurchaseCase& c = GetParam();
  // Index 1 is the Vandal, the gun that one step right brings on display. The price is replaced
  // before the first frame, so start-up already sees it.
  menu->assaultWeaponPrice[1] = c.price;
  prefs().SetInt("Coins", c.coins);
  Frames(1);
  menu->RightClickGun();
  menu->BuyGun();
  EXPECT_EQ(prefs().GetInt("AssaultGunUnlock1"), c.bought ? 1 : 0);
  EXPECT_EQ(prefs().GetInt("Coins"), c.coinsAfter);
  EXPECT_EQ(TextOf(menu->CoinsText[0]), std::to_string(c.coinsAfter));
  EXPECT_EQ(Shown(menu->OutOffCash), c.outOfCash);
  EXPECT_EQ(Display(), "assault Vandal " + std::to_string(c.price) + (c.bought ? " owned" : " locked"));
  EXPECT_EQ(prefs().GetInt("CurrentAssaultGun"), 0) << "buying selects nothing";
  // Only the negative price may write to the log; being short of coins is a normal result that the
  // notice reports.
  EXPECT_EQ(log.Lines().empty(), c.price >= 0);
}

// In the last row 100 coins are more than INT_MIN, so a bare balance test would sell the gun, and
// 100 - INT_MIN does not fit in an int. The names become part of the test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Prices, MainMenuGunPurchaseTest,
    ::testing::Values(PurchaseCase{"ExactlyThePriceLeavesNothing", 500, 500, true, 0, false},
                      PurchaseCase{"OneCoinShortShowsTheNotice", 499, 500, false, 499, true},
                      PurchaseCase{"TheLargestPriceFromTheLargestBalance", INT_MAX, INT_MAX, true, 0, false},
                      PurchaseCase{"ANegativePriceIsNoGift", 100, INT_MIN, false, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuGunShopTest, OnlyAnOwnedGunOnDisplayIsSelectedAndTheMissionThenCarriesIt) {
  prefs().SetInt("Coins", 2000);
  Frames(1);
  menu->RightClickGun();
  menu->SelectGun();
  EXPECT_EQ(prefs().GetInt("CurrentAssaultGun"), 0) << "gun 1 is not owned";
  ASSERT_EQ(log.Lines().size(), 1u);

  menu->BuyGun();
  // The second call meets a gun that is already owned; a repeated charge would leave 1000 instead
  // of 1500.
  menu->BuyGun();
  EXPECT_EQ(prefs().GetInt("Coins"), 1500) << "an owned gun is not sold twice";
  menu->SelectGun();
  EXPECT_EQ(prefs().GetInt("CurrentAssaultGun"), 1);
  EXPECT_EQ(game().CurrentAssaultGun(), 1);

  menu->AssaultVsSniper(false);
  // The browse index is 1 from the assault list and is held at 1, the last sniper gun, which
  // brings the Longbow on display. Its price of 900 takes the balance from 1500 to 600.
  menu->RightClickGun();
  menu->BuyGun();
  menu->SelectGun();
  EXPECT_EQ(prefs().GetInt("CurrentSniperGun"), 1);
  EXPECT_EQ(prefs().GetInt("CurrentAssaultGun"), 1) << "each category keeps its own choice";
  EXPECT_EQ(prefs().GetInt("Coins"), 600);
}

TEST_F(MainMenuGunShopTest, AStoredGunOutsideTheCatalogueIsLoggedAndNothingIsShown) {
  prefs().SetInt("FirstTime", 1);
  // The assault list has indices 0 to 2. The stored 7 must survive start-up, selecting and buying
  // unchanged, not be replaced by a valid index.
  prefs().SetInt("CurrentAssaultGun", 7);
  Frames(1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("assault gun 7"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(prefs().GetInt("CurrentAssaultGun"), 7);
  menu->SelectGun();
  menu->BuyGun();
  EXPECT_EQ(prefs().GetInt("CurrentAssaultGun"), 7) << "with no gun on display there is nothing to select";
}

TEST_F(MainMenuGunShopTest, HeroStatisticsShowTheWalletBestScoreChapterAndProgressThenAskForAnAd) {
  menu->Coins = NewText("StatsCoins");
  menu->HighScore = NewText("StatsHighScore");
  menu->ChapterNo = NewText("StatsChapter");
  menu->ChapterCompleted = NewText("StatsCompleted");
  prefs().SetInt("Coins", 730);
  prefs().SetInt("CurrentChapNo", 3);
  game().highScore = 4200;
  game().Progress = 2.5f;
  Frames(1);
  menu->UpdateHeroStats();
  EXPECT_EQ(TextOf(menu->Coins), "730");
  EXPECT_EQ(TextOf(menu->HighScore), "4200");
  EXPECT_EQ(TextOf(menu->ChapterNo), "3");
  // The shown percentage is ten times Progress, so 2.5 gives 25, and the trailing space belongs to
  // the text.
  EXPECT_EQ(TextOf(menu->ChapterCompleted), "25 % ");
  game().Progress = 0.07f;
  menu->UpdateHeroStats();
  // This compares every printed digit, so changing the order of the float operations or computing
  // in double can break it.
  EXPECT_EQ(TextOf(menu->ChapterCompleted), "0.70000005 % ") << "single-precision arithmetic, printed shortest";
  // Two calls of UpdateHeroStats() leave two lines, one request each.
  ASSERT_EQ(log.Lines().size(), 2u) << "the interstitial request without an ad manager";
  EXPECT_NE(log.Lines()[0].find("interstitial"), std::string::npos) << log.Lines()[0];
}

TEST_F(MainMenuGunShopTest, TheSelectedGunsPictureIsShownEachTimeItsObjectIsShown) {
  engine::GameObject* holder = Panel("SelectedGun");
  auto* picture = holder->AddComponent<showCurrentGun>();
  picture->isAssault = true;
  // The image sits on an object of its own, apart from the holder, so hiding the holder does not
  // hide the image. The fields are filled before the holder is shown, because showing it is what
  // picks the sprite.
  picture->AssaultRifel = NewText("unused")->gameObject().AddComponent<engine::Image>();
  picture->AssaultRifels = {{"ranger", {}}, {"vandal", {}}};
  prefs().SetInt("CurrentAssaultGun", 1);
  holder->SetActive(true);
  EXPECT_EQ(picture->AssaultRifel->sprite().name, "vandal");

  holder->SetActive(false);
  // The choice changes while the holder is hidden, so only the next showing can pick it up. Index
  // 2 lies past the two pictures, which leaves the old sprite and logs one line.
  prefs().SetInt("CurrentAssaultGun", 2);
  holder->SetActive(true);
  EXPECT_EQ(picture->AssaultRifel->sprite().name, "vandal") << "no picture for gun 2: kept";
  ASSERT_EQ(log.Lines().size(), 1u);

  picture->isAssault = false;
  // Both categories share one image here, so the sprite has to change from "vandal" to "heron". No
  // sniper gun is stored in this test, and the picture at index 0 is expected.
  picture->SniperImage = picture->AssaultRifel;
  picture->SniperImages = {{"heron", {}}};
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(picture->SniperImage->sprite().name, "heron");
}

}  // namespace
}  // namespace game
