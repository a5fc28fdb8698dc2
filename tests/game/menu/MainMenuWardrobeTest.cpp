/*
 * Checks the wardrobe of the menu: which items are owned and locked, what selecting and buying an
 * item does, and how the choice reaches the soldier and the separate Shades component. Build fills
 * the catalogues and the soldier, OpenWardrobe starts the menu and seeds ownership, and the tests
 * then select an item and buy it. The preference store ties the parts together, holding ownership
 * under a prefix plus the item number, the current choice under CurrentGlass and CurrentOutFit,
 * and the balance under Coins. Selection and ownership are separate, so an item can be chosen
 * without being owned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/rendering/SharedMaterials.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/Shades.h"
#include "game/menu/UpdateCharacter.h"
#include "tests/game/menu/MainMenuTesting.h"

namespace game {
namespace {

constexpr const char* kOutfitMaterial = "soldier_outfit";

// The menu with a wardrobe of `glasses` and `outfits` items priced 100, 200, ... and a soldier
// whose torso and leg share the outfit material. The menu and the soldier start on the first frame.
class WardrobeWorld : public testing::MainMenuWorld {
 protected:
  // Call once, before the first frame, because the menu and the soldier read these lists when they
  // start or open.
  void Build(int glasses = 3, int outfits = 3) {
    for (int i = 0; i < glasses; ++i) {
      menu->Glasses.push_back(Tile("GlassesTile" + std::to_string(i)));
      menu->GlassesName.push_back("Glasses " + std::to_string(i));
      menu->GlassesDescription.push_back("Pair " + std::to_string(i));
      menu->GlassesSprites.push_back({});
      // Item 0 costs 100 and item 2 costs 300; outfits cost ten times as much, so a mixed-up price
      // list would show.
      menu->GlassesPrice.push_back(100 * (i + 1));
    }
    for (int i = 0; i < outfits; ++i) {
      menu->OutFit.push_back(Tile("OutfitTile" + std::to_string(i)));
      menu->OutFitName.push_back("Outfit " + std::to_string(i));
      menu->OutFitDescription.push_back("Cloth " + std::to_string(i));
      menu->OutfitSprites.push_back({});
      menu->OutFitPrice.push_back(1000 * (i + 1));
    }
    menu->ObjectName = NewText("ObjectName");
    menu->ObjectDescription = NewText("ObjectDescription");
    menu->ObjectPrice = NewText("ObjectPrice");
    menu->ObjectImage = world.CreateObject("ObjectImage")->AddComponent<engine::Image>();
    menu->BuyGlasses = world.CreateObject("BuyGlasses")->AddComponent<engine::Button>();
    menu->BuyOutFit = world.CreateObject("BuyOutFit")->AddComponent<engine::Button>();
    menu->ScoreImage = Panel("ScoreImage");
    menu->NoCash = Panel("NoCash");

    engine::GameObject* soldier = world.CreateObject("Soldier");
    character = soldier->AddComponent<UpdateCharacter>();
    for (int i = 0; i < glasses; ++i) {
      character->Glasses.push_back(world.CreateObject("Glasses" + std::to_string(i), soldier));
      // Only the first pair starts on the soldier, so a test can see it come off.
      character->Glasses.back()->SetActive(i == 0);
    }
    engine::GameObject* torso = world.CreateObject("Torso", soldier);
    torsoShape = torso->AddComponent<engine::ShapeRenderer>();
    // The scene textures differ from one another and from the outfit names, so it is clear which
    // one is being drawn.
    torsoShape->SetTexture("scene_look");
    torsoShape->SetMaterial(kOutfitMaterial);
    legShape = world.CreateObject("Leg", soldier)->AddComponent<engine::ShapeRenderer>();
    legShape->SetTexture("leg_look");
    legShape->SetMaterial(kOutfitMaterial);
    // Only the torso is handed over; the leg can change only through the material it shares with
    // the torso.
    character->Mat = torso;
    for (int i = 0; i < outfits; ++i) character->PlayerDress.push_back("outfit_" + std::to_string(i));
  }

  // A tile with its highlight and lock overlay, both shown so that every change is seen.
  engine::GameObject* Tile(const std::string& name) {
    engine::GameObject* tile = world.CreateObject(name);
    // Creation order matters: Highlighted reads child 0 and Locked reads child 1.
    world.CreateObject("Highlight", tile);
    world.CreateObject("Lock", tile);
    return tile;
  }
  static bool Highlighted(const engine::Handle<engine::GameObject>& tile) { return tile->children()[0]->activeSelf(); }
  static bool Locked(const engine::Handle<engine::GameObject>& tile) { return tile->children()[1]->activeSelf(); }
  bool Wears(int glasses) const { return character->Glasses[glasses]->activeSelf(); }
  bool BuyShown(const engine::Handle<engine::Button>& button) const { return button->gameObject().activeSelf(); }

  // The frame comes first so that the menu and the soldier have started before the inventory is
  // refreshed.
  void OpenWardrobe() {
    Frames(1);
    menu->UpdateInventory();
  }

  engine::PreferenceStore& prefs() { return world.prefs(); }
  int Coins() { return prefs().GetInt("Coins"); }

  UpdateCharacter* character = nullptr;
  engine::ShapeRenderer* torsoShape = nullptr;
  engine::ShapeRenderer* legShape = nullptr;
};

TEST_F(WardrobeWorld, BeforeTheFirstOpeningNothingIsOwnedAndTheSoldierKeepsTheScenesLook) {
  Build();
  Frames(1);
  EXPECT_EQ(UpdateCharacter::INStanc.get(), character);
  // No ownership key has been written yet, so start-up must leave the pair set by the scene in
  // place.
  EXPECT_TRUE(Wears(0)) << "pairs not owned are not touched";
  EXPECT_EQ(torsoShape->drawnTexture(), "scene_look");
  EXPECT_EQ(legShape->drawnTexture(), "leg_look");
}

TEST_F(WardrobeWorld, TheFirstOpeningGivesTheFirstItemsAndLocksTheRestOnce) {
  Build();
  OpenWardrobe();

  for (const std::string prefix : {"Glasses", "OUTFIT"}) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(prefs().GetInt(prefix + std::to_string(i)), i == 0 ? 1 : 0) << prefix << i;
    }
    EXPECT_FALSE(prefs().HasKey(prefix)) << "the bare key is only probed";
  }
  // Pointers to the two lists let one loop check both without copying them.
  for (const auto* tiles : {&menu->Glasses, &menu->OutFit}) {
    EXPECT_FALSE(Locked((*tiles)[0]));
    EXPECT_TRUE(Locked((*tiles)[1]));
    EXPECT_TRUE(Locked((*tiles)[2]));
  }
  EXPECT_EQ(menu->ObjectName->text(), "Glasses 0");
  EXPECT_EQ(menu->ObjectDescription->text(), "Pair 0");
  EXPECT_EQ(menu->ObjectPrice->text(), "100");
  EXPECT_FALSE(Shown(menu->ScoreImage)) << "the glasses on display are owned";
  EXPECT_TRUE(prefs().HasKey("CurrentGlass"));
  EXPECT_TRUE(prefs().HasKey("CurrentOutFit"));

  // Writing the key stands in for a purchase. Seeding a second time would set it back to 0, so the
  // value shows that the first-opening step runs once.
  prefs().SetInt("Glasses2", 1);
  menu->UpdateInventory();
  EXPECT_EQ(prefs().GetInt("Glasses2"), 1) << "a later opening keeps what was bought";
  EXPECT_FALSE(Locked(menu->Glasses[2]));
}

// One pair of catalogue lengths; the name becomes the last part of the test name.
struct CatalogueSizes {
  const char* name;
  int glasses;
  int outfits;
};

class WardrobeSizesTest : public WardrobeWorld, public ::testing::WithParamInterface<CatalogueSizes> {};

// Each catalogue is seeded and locked by its own length, whatever the other holds.
TEST_P(WardrobeSizesTest, EachCatalogueIsLockedByItsOwnLength) {
  Build(GetParam().glasses, GetParam().outfits);
  OpenWardrobe();
  for (int i = 0; i < GetParam().outfits; ++i) {
    EXPECT_TRUE(prefs().HasKey("OUTFIT" + std::to_string(i))) << i;
    EXPECT_EQ(Locked(menu->OutFit[i]), i != 0) << i;
  }
  for (int i = 0; i < GetParam().glasses; ++i) EXPECT_EQ(Locked(menu->Glasses[i]), i != 0) << i;
  // The key just past the end must not exist. With 4 glasses and 2 outfits, seeding by the length
  // of the glasses would have written OUTFIT2.
  EXPECT_FALSE(prefs().HasKey("OUTFIT" + std::to_string(GetParam().outfits)));
  EXPECT_FALSE(log.Contains("Error"));
}

// One case has more outfits than glasses and the other has fewer, so a length borrowed from the
// wrong list fails in at least one. Test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, WardrobeSizesTest,
                         ::testing::Values(CatalogueSizes{"MoreOutfits", 2, 4}, CatalogueSizes{"FewerOutfits", 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WardrobeWorld, ShowingGlassesNotOwnedSelectsThemOffersThemAndTakesOffTheWornPair) {
  Build();
  OpenWardrobe();
  ASSERT_TRUE(Wears(0));
  menu->ChangeGlasses(2);

  // The choice is stored even though the pair is not owned; buying relies on this to know which
  // item is meant.
  EXPECT_EQ(prefs().GetInt("CurrentGlass"), 2);
  EXPECT_TRUE(BuyShown(menu->BuyGlasses));
  EXPECT_FALSE(BuyShown(menu->BuyOutFit));
  EXPECT_TRUE(Shown(menu->ScoreImage));
  EXPECT_TRUE(Highlighted(menu->Glasses[2]));
  EXPECT_FALSE(Highlighted(menu->Glasses[0]));
  EXPECT_EQ(menu->ObjectName->text(), "Glasses 2");
  EXPECT_EQ(menu->ObjectPrice->text(), "300");
  EXPECT_FALSE(Wears(0)) << "the owned pair comes off";
  EXPECT_FALSE(Wears(2)) << "a pair not owned is not put on";

  // Outfit 0 is owned since the first opening, so both buy buttons and the price image go away and
  // the texture is applied at once.
  menu->ChangeOutFit(0);
  EXPECT_FALSE(BuyShown(menu->BuyOutFit));
  EXPECT_FALSE(BuyShown(menu->BuyGlasses));
  EXPECT_FALSE(Shown(menu->ScoreImage));
  EXPECT_EQ(menu->ObjectName->text(), "Outfit 0");
  EXPECT_EQ(torsoShape->drawnTexture(), "outfit_0");
  EXPECT_EQ(prefs().GetInt("CurrentGlass"), 2) << "showing an outfit keeps the glasses chosen";
}

TEST_F(WardrobeWorld, AnItemOutsideTheCatalogueIsRefusedWithALine) {
  Build();
  OpenWardrobe();
  // With three items the valid numbers are 0 to 2, so 3 is the first one past the end and -1 the
  // first one below.
  for (const int No : {3, -1}) {
    log.Clear();
    menu->ChangeGlasses(No);
    menu->ChangeOutFit(No);
    // One line from each of the two calls.
    EXPECT_EQ(log.Count("there is no"), 2) << No;
  }
  EXPECT_TRUE(Highlighted(menu->Glasses[0]));
  EXPECT_EQ(prefs().GetInt("CurrentGlass"), 0);

  // A purchase takes its item from the store and not from an argument, so a stale stored number
  // has to be checked there as well.
  prefs().SetInt("CurrentOutFit", 7);
  log.Clear();
  menu->PurchaseOutFit();
  EXPECT_EQ(log.Count("is not in the wardrobe"), 1);
}

// One purchase attempt: the kind of item, the starting balance and whether the sale should go
// through.
struct PurchaseCase {
  const char* name;
  bool outfit;
  int coins;
  bool sold;
};

class WardrobePurchaseTest : public WardrobeWorld, public ::testing::WithParamInterface<PurchaseCase> {};

// Item 1 costs 200 as glasses and 2000 as an outfit.
TEST_P(WardrobePurchaseTest, BuysWithEnoughCoinsAndOtherwiseOnlyShowsTheNotice) {
  const PurchaseCase& c = GetParam();
  Build();
  prefs().SetInt("Coins", c.coins);
  OpenWardrobe();
  const std::string key = c.outfit ? "OUTFIT1" : "Glasses1";
  const engine::Handle<engine::GameObject>& tile = c.outfit ? menu->OutFit[1] : menu->Glasses[1];
  if (c.outfit) {
    // The item must be selected first, because the purchase call takes no item number.
    menu->ChangeOutFit(1);
    menu->PurchaseOutFit();
  } else {
    menu->ChangeGlasses(1);
    menu->PurchaseGlasses();
  }

  EXPECT_EQ(prefs().GetInt(key), c.sold ? 1 : 0);
  // The sold cases start with exactly the price, so 200 - 200 leaves 0; a refused sale leaves the
  // 199 or 1999 untouched.
  EXPECT_EQ(Coins(), c.sold ? 0 : c.coins);
  EXPECT_EQ(Shown(menu->NoCash), !c.sold);
  EXPECT_EQ(Locked(tile), !c.sold);
  EXPECT_EQ(BuyShown(c.outfit ? menu->BuyOutFit : menu->BuyGlasses), !c.sold);
  EXPECT_EQ(Shown(menu->ScoreImage), !c.sold);
  EXPECT_EQ(menu->CoinsText[0]->text(), std::to_string(Coins()));
  if (c.outfit) {
    // The leg is read, not the torso, to show that the texture set through Mat reaches the other
    // shape with the same material.
    EXPECT_EQ(legShape->drawnTexture(), c.sold ? "outfit_1" : "leg_look");
  } else {
    EXPECT_EQ(Wears(1), c.sold);
    // Pair 0 is off either way: selecting pair 1 takes it off, whether or not the sale follows.
    EXPECT_FALSE(Wears(0));
  }
}

// Each kind is tried at its exact price and one coin below it, the two sides of the comparison.
INSTANTIATE_TEST_SUITE_P(Prices, WardrobePurchaseTest,
                         ::testing::Values(PurchaseCase{"GlassesForExactlyThePrice", false, 200, true},
                                           PurchaseCase{"GlassesShortByOne", false, 199, false},
                                           PurchaseCase{"OutfitForExactlyThePrice", true, 2000, true},
                                           PurchaseCase{"OutfitShortByOne", true, 1999, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WardrobeWorld, BuyingAnOwnedItemOrOneWithANegativePriceChargesNothing) {
  Build();
  OpenWardrobe();
  prefs().SetInt("Coins", 500);
  // Pair 0 is still selected and already owned. The balance of 500 would cover its price of 100,
  // so only the ownership check keeps the coins in place.
  menu->PurchaseGlasses();
  EXPECT_EQ(Coins(), 500);
  EXPECT_FALSE(Shown(menu->NoCash));

  // Charging this price would raise the balance to 500 + 300 = 800, so the item has to be refused
  // before the subtraction.
  menu->GlassesPrice[1] = -300;
  menu->ChangeGlasses(1);
  menu->PurchaseGlasses();
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(prefs().GetInt("Glasses1"), 0);
  EXPECT_EQ(log.Count("negative price"), 1);
}

TEST_F(WardrobeWorld, ListsShorterThanTheTilesAndTilesWithoutChildrenAreLoggedNotRead) {
  Build();
  // The lists now differ in length: two names, three prices and four tiles, the last without
  // children. The bare tile is noticed when the wardrobe opens, the absent name only when item 2
  // is selected.
  menu->GlassesName.pop_back();
  menu->Glasses.push_back(world.CreateObject("BareTile"));
  OpenWardrobe();
  EXPECT_EQ(log.Count("has no lock overlay"), 1);

  log.Clear();
  menu->ChangeGlasses(2);
  EXPECT_EQ(log.Count("the name list has no entry for glasses item 2"), 1);
  EXPECT_EQ(menu->ObjectPrice->text(), "300") << "what the lists do hold is shown";
}

TEST_F(WardrobeWorld, AnOutfitWithoutASharedMaterialOnMatIsLogged) {
  Build();
  torsoShape->SetMaterial("");
  OpenWardrobe();
  // The outfit is owned, so the call gets as far as changing the soldier's look, which needs a
  // material on Mat that the shapes share.
  menu->ChangeOutFit(0);
  EXPECT_EQ(log.Count("Mat has no shape with a shared material"), 1);
}

// --- Glasses on and off -----------------------------------------------------------------------

class ShadesTest : public WardrobeWorld {
 protected:
  // Creates two parallel lists, so that one glasses number picks an entry in each.
  void BuildShades(int pairs) {
    Build(pairs, pairs);
    shades = world.CreateObject("Shades")->AddComponent<Shades>();
    for (int i = 0; i < pairs; ++i) {
      shades->Shadess.push_back(world.CreateObject("Lens" + std::to_string(i)));
      shades->Glasses.push_back(world.CreateObject("Frame" + std::to_string(i)));
    }
  }
  // Counts entries over both lists, so one pair that is fully shown counts as 2.
  int ShownPairs() const {
    int shown = 0;
    for (const auto* list : {&shades->Shadess, &shades->Glasses}) {
      for (const auto& entry : *list) shown += entry->activeSelf() ? 1 : 0;
    }
    return shown;
  }
  Shades* shades = nullptr;
};

// Uses four entries in each list and never opens the wardrobe, so hiding depends neither on a
// fixed length nor on ownership.
TEST_F(ShadesTest, OffHidesEveryEntryOfBothListsWhateverTheirLength) {
  BuildShades(4);
  shades->ShadesOff();
  EXPECT_EQ(ShownPairs(), 0);
}

TEST_F(ShadesTest, OnShowsTheSelectedPairOnlyWhenItIsOwned) {
  BuildShades(3);
  OpenWardrobe();
  // The entries are created visible, so they are hidden first; otherwise the count after ShadesOn
  // would include them.
  shades->ShadesOff();
  menu->ChangeGlasses(2);
  shades->ShadesOn();
  EXPECT_EQ(ShownPairs(), 0) << "a pair only looked at is not worn";

  // Pair 0 is owned since the first opening, so it may be shown.
  menu->ChangeGlasses(0);
  shades->ShadesOn();
  EXPECT_TRUE(shades->Shadess[0]->activeSelf());
  EXPECT_TRUE(shades->Glasses[0]->activeSelf());
  EXPECT_EQ(ShownPairs(), 2);

  prefs().SetInt("Glasses2", 1);
  menu->ChangeGlasses(2);
  // Leaves entries 0 and 1, so glasses number 2 is missing from this list alone. The two lists are
  // checked separately, and the other still shows its entry.
  shades->Shadess.pop_back();
  shades->ShadesOff();
  shades->ShadesOn();
  EXPECT_EQ(log.Count("Shades: Shadess has no entry for glasses item 2"), 1);
  EXPECT_TRUE(shades->Glasses[2]->activeSelf()) << "the list that has the pair still shows it";
}

}  // namespace
}  // namespace game
