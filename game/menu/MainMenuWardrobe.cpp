/*
 * Runs the menu's wardrobe, where the player tries on and buys glasses and outfits. Both kinds go
 * through the same functions: GlassesOf and OutfitsOf wrap the menu's lists, keys and selection
 * getter in a Catalogue, and the public methods pass that on. UpdateInventory seeds ownership on
 * the first opening and refreshes the tiles; ChangeItem stores a selection and shows it;
 * PurchaseItem buys whatever is selected. Ownership and selection live in the preferences, coins
 * in GameManager, and the soldier is dressed again after a change or purchase.
 */
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/SpriteReader.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/UpdateCharacter.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

using ObjectList = std::vector<engine::Handle<engine::GameObject>>;

// One of the wardrobe's two catalogues, as the shared operations see it.
struct Catalogue {
  std::string_view kind;
  // The lists are references into the menu, so a Catalogue must not outlive it. The callers build
  // a fresh one for each operation.
  const ObjectList& tiles;
  const std::vector<std::string>& names;
  const std::vector<std::string>& descriptions;
  const std::vector<engine::Sprite>& sprites;
  const std::vector<int>& prices;
  // Turns an item index into the preference key that holds its ownership.
  std::string (*ownedKey)(int);
  std::string_view selectionKey;
  // The selection is read through this GameManager getter but written to the preferences under
  // selectionKey, so the two must be given for the same kind of item.
  int (GameManager::*selected)() const;

  // The tile list sets the size. The other lists may be shorter, which Entry checks on each
  // lookup.
  int size() const { return static_cast<int>(tiles.size()); }
  bool Has(int index) const { return index >= 0 && index < size(); }
};

// The values are matched to the fields by position. Names and descriptions share a type, as do the
// two keys::-style strings' neighbours in neither case, so swapping those two lists would still
// compile and show the wrong text.
Catalogue GlassesOf(const MainMenuManager& menu) {
  return {"glasses",         menu.Glasses,   menu.GlassesName,    menu.GlassesDescription,     menu.GlassesSprites,
          menu.GlassesPrice, &keys::Glasses, keys::kCurrentGlass, &GameManager::CurrentGlasses};
}

Catalogue OutfitsOf(const MainMenuManager& menu) {
  return {"outfit",         menu.OutFit,   menu.OutFitName,      menu.OutFitDescription,     menu.OutfitSprites,
          menu.OutFitPrice, &keys::OUTFIT, keys::kCurrentOutFit, &GameManager::CurrentOutfit};
}

int SelectedIn(const Catalogue& catalogue) { return (GameManager::Instance().*catalogue.selected)(); }

// Ownership means exactly 1; the 0 written by SeedOwnership reads as locked.
bool Owned(engine::World& world, const Catalogue& catalogue, int index) {
  return world.prefs().GetInt(catalogue.ownedKey(index)) == 1;
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Hides the button's whole object instead of just making it unclickable.
void ShowButton(const engine::Handle<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// A tile's highlight is its first child, its lock overlay its second.
void ShowTilePart(const Catalogue& catalogue, int index, std::size_t part, bool shown) {
  const engine::Handle<engine::GameObject>& tile = catalogue.tiles[index];
  // The tile lookup has no range check, so callers pass an index from a loop over the size or one
  // that Has accepted. A tile with one child has a highlight but no lock: asking for part 1 finds
  // 1 <= 1 and is logged.
  if (!tile || tile->childCount() <= part) {
    engine::log::Error("MainMenuManager: " + std::string(catalogue.kind) + " tile " + std::to_string(index) +
                       " has no " + (part == 0 ? "highlight (first child)" : "lock overlay (second child)"));
    return;
  }
  tile->children()[part]->SetActive(shown);
}

void ShowHighlight(const Catalogue& catalogue, int index, bool shown) { ShowTilePart(catalogue, index, 0, shown); }
void ShowLock(const Catalogue& catalogue, int index, bool shown) { ShowTilePart(catalogue, index, 1, shown); }

// Null, with a log line, when `list` is shorter than the catalogue.
template <class T>
const T* Entry(const Catalogue& catalogue, const std::vector<T>& list, std::string_view listName, int index) {
  // Tests the upper end alone, so the index must not be negative. With three prices, index 3 gives
  // null. The pointer refers into the menu's own list and is good while that list is unchanged.
  if (index < static_cast<int>(list.size())) return &list[index];
  engine::log::Error("MainMenuManager: " + std::string(listName) + " has no entry for " + std::string(catalogue.kind) +
                     " item " + std::to_string(index) + " (it holds " + std::to_string(list.size()) + ")");
  return nullptr;
}

// The four parts are independent: a list that is too short leaves its own widget as it was, and
// the others still update.
void ShowInDetailPanel(MainMenuManager& menu, const Catalogue& catalogue, int index) {
  if (const std::string* name = Entry(catalogue, catalogue.names, "the name list", index); name && menu.ObjectName) {
    menu.ObjectName->SetText(*name);
  }
  if (const std::string* text = Entry(catalogue, catalogue.descriptions, "the description list", index);
      text && menu.ObjectDescription) {
    menu.ObjectDescription->SetText(*text);
  }
  if (const engine::Sprite* sprite = Entry(catalogue, catalogue.sprites, "the picture list", index);
      sprite && menu.ObjectImage) {
    menu.ObjectImage->SetSprite(*sprite);
  }
  if (const int* price = Entry(catalogue, catalogue.prices, "the price list", index); price && menu.ObjectPrice) {
    menu.ObjectPrice->SetText(std::to_string(*price));
  }
}

void DressMenuSoldier() {
  // No item is passed to the soldier, so callers store the selection before coming here.
  if (UpdateCharacter* soldier = UpdateCharacter::INStanc.get()) {
    soldier->UpdatePlayerDressGlasses();
  } else {
    engine::log::Error("MainMenuManager: no menu soldier to dress");
  }
}

// Every item starts not owned, then the first is given. The bare key is never written, so only the
// first-opening flag keeps this from taking back what was bought.
void SeedOwnership(engine::PreferenceStore& prefs, const Catalogue& catalogue, std::string_view bareKey) {
  if (prefs.HasKey(bareKey)) return;
  for (int k = 0; k < catalogue.size(); ++k) prefs.SetInt(catalogue.ownedKey(k), 0);
  // After the loop has run, item 0 has just been set to 0 and the test holds; three tiles end as
  // 1, 0, 0.
  if (prefs.GetInt(catalogue.ownedKey(0)) == 0) prefs.SetInt(catalogue.ownedKey(0), 1);
}

// Locks and the selection's highlight for every tile of one catalogue.
void RefreshTiles(engine::World& world, const Catalogue& catalogue) {
  const int selected = SelectedIn(catalogue);
  for (int i = 0; i < catalogue.size(); ++i) {
    ShowLock(catalogue, i, !Owned(world, catalogue, i));
    // Locks are refreshed for every tile, but the rest applies to the selected one. If the
    // selection lies outside the list, no tile matches, and neither a highlight nor the stored
    // selection changes.
    if (i != selected) continue;
    ShowHighlight(catalogue, i, true);
    world.prefs().SetInt(catalogue.selectionKey, i);
  }
}

// Selecting does not require ownership. An item not yet owned is still stored as the selection,
// which is how PurchaseItem later knows what to buy.
void ChangeItem(MainMenuManager& menu, const Catalogue& catalogue, int No,
                const engine::Handle<engine::Button>& buyThis, const engine::Handle<engine::Button>& buyOther) {
  // Checked before the loop, which would otherwise clear every highlight and set none. With four
  // tiles, 0 to 3 are accepted.
  if (!catalogue.Has(No)) {
    engine::log::Error("MainMenuManager: there is no " + std::string(catalogue.kind) + " item " + std::to_string(No) +
                       " (the wardrobe holds " + std::to_string(catalogue.size()) + ")");
    return;
  }
  for (int i = 0; i < catalogue.size(); ++i) {
    if (i != No) {
      ShowHighlight(catalogue, i, false);
      continue;
    }
    const bool owned = Owned(*menu.world(), catalogue, i);
    ShowButton(buyThis, !owned);
    // Both kinds share one detail panel, so the other kind's buy button must go, or it would stand
    // beside an item it does not buy.
    ShowButton(buyOther, false);
    Show(menu.ScoreImage, !owned);
    ShowLock(catalogue, i, !owned);
    // Stored before DressMenuSoldier, which is given no index.
    menu.world()->prefs().SetInt(catalogue.selectionKey, i);
    ShowHighlight(catalogue, i, true);
    ShowInDetailPanel(menu, catalogue, i);
    DressMenuSoldier();
  }
}

void PurchaseItem(MainMenuManager& menu, const Catalogue& catalogue) {
  const int c = SelectedIn(catalogue);
  if (!catalogue.Has(c)) {
    engine::log::Error("MainMenuManager: the selected " + std::string(catalogue.kind) + " item " + std::to_string(c) +
                       " is not in the wardrobe (it holds " + std::to_string(catalogue.size()) + ")");
    return;
  }
  // An owned item skips the sale and is not charged again; the soldier is still dressed.
  if (!Owned(*menu.world(), catalogue, c)) {
    const int* price = Entry(catalogue, catalogue.prices, "the price list", c);
    // An item without a price entry is not sold, as opposed to being given away.
    if (!price) return;
    if (*price < 0) {
      // Buying must never pay the player.
      engine::log::Error("MainMenuManager: " + std::string(catalogue.kind) + " item " + std::to_string(c) +
                         " has a negative price " + std::to_string(*price) + "; it is not sold");
      return;
    }
    GameManager& progress = GameManager::Instance();
    // A balance equal to the price is enough: 300 coins buy a 300-coin item and leave 0. With 299
    // the no-cash sign shows and nothing is stored.
    if (progress.GetCoins() < *price) {
      Show(menu.NoCash, true);
    } else {
      menu.world()->prefs().SetInt(catalogue.ownedKey(c), 1);
      progress.SetCoins(-*price);
      // SetCoins leaves the coin labels as they were, so they are refreshed here.
      menu.UpdateUI();
      ShowButton(menu.BuyGlasses, false);
      ShowButton(menu.BuyOutFit, false);
      Show(menu.ScoreImage, false);
      ShowLock(catalogue, c, false);
    }
  }
  DressMenuSoldier();
}

}  // namespace

// Called from Describe. As there, the strings are the names scene data uses and must stay in step
// with it.
void MainMenuManager::DescribeWardrobe(engine::ComponentType::Builder& type) {
  type.Field<&MainMenuManager::Glasses>("Glasses")
      .Field<&MainMenuManager::OutFit>("OutFit")
      .Field<&MainMenuManager::ObjectName>("ObjectName")
      .Field<&MainMenuManager::ObjectImage>("ObjectImage")
      .Field<&MainMenuManager::GlassesSprites>("GlassesSprites")
      .Field<&MainMenuManager::OutfitSprites>("OutfitSprites")
      .Field<&MainMenuManager::ObjectDescription>("ObjectDescription")
      .Field<&MainMenuManager::GlassesPrice>("GlassesPrice")
      .Field<&MainMenuManager::OutFitPrice>("OutFitPrice")
      .Field<&MainMenuManager::GlassesDescription>("GlassesDescription")
      .Field<&MainMenuManager::OutFitDescription>("OutFitDescription")
      .Field<&MainMenuManager::GlassesName>("GlassesName")
      .Field<&MainMenuManager::OutFitName>("OutFitName")
      .Field<&MainMenuManager::BuyGlasses>("BuyGlasses")
      .Field<&MainMenuManager::BuyOutFit>("BuyOutFit")
      .Field<&MainMenuManager::ObjectPrice>("ObjectPrice")
      .Field<&MainMenuManager::ScoreImage>("ScoreImage")
      .Field<&MainMenuManager::NoCash>("NoCash")
      .Operation<&MainMenuManager::UpdateInventory>("UpdateInventory")
      .Operation<&MainMenuManager::ChangeGlasses>("ChangeGlasses")
      .Operation<&MainMenuManager::ChangeOutFit>("ChangeOutFit")
      .Operation<&MainMenuManager::PurchaseGlasses>("PurchaseGlasses")
      .Operation<&MainMenuManager::PurchaseOutFit>("PurchaseOutFit");
}

void MainMenuManager::UpdateInventory() {
  engine::PreferenceStore& prefs = world()->prefs();
  const Catalogue glasses = GlassesOf(*this);
  const Catalogue outfits = OutfitsOf(*this);
  // The flag limits seeding to the first opening. Seeding comes before RefreshTiles so that the
  // first item already appears unlocked on that opening.
  if (prefs.GetInt(keys::kSetFirstTimeStats) == 0) {
    prefs.SetInt(keys::kSetFirstTimeStats, 1);
    SeedOwnership(prefs, glasses, keys::kGlasses);
    SeedOwnership(prefs, outfits, keys::kOUTFIT);
  }
  RefreshTiles(*world(), glasses);
  RefreshTiles(*world(), outfits);
  // The detail panel shows the selected glasses, so the not-owned sign speaks of them.
  const int selected = GameManager::Instance().CurrentGlasses();
  // Owned and Entry do not reject a negative index, so a selection outside the list must stop
  // here; the panel and sign then keep their state.
  if (glasses.Has(selected)) {
    Show(ScoreImage, !Owned(*world(), glasses, selected));
    ShowInDetailPanel(*this, glasses, selected);
  }
}

// The button for this kind comes first and the one to hide second; ChangeOutFit passes them the
// other way round.
void MainMenuManager::ChangeGlasses(int No) { ChangeItem(*this, GlassesOf(*this), No, BuyGlasses, BuyOutFit); }

void MainMenuManager::ChangeOutFit(int No) { ChangeItem(*this, OutfitsOf(*this), No, BuyOutFit, BuyGlasses); }

// Takes no index: the item bought is the one ChangeGlasses last stored, as GameManager reports it.
void MainMenuManager::PurchaseGlasses() { PurchaseItem(*this, GlassesOf(*this)); }

void MainMenuManager::PurchaseOutFit() { PurchaseItem(*this, OutfitsOf(*this)); }

}  // namespace game
