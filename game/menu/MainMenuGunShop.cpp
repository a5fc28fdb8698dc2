/*
 * Runs the gun shop and the hero statistics of the main menu. A temporary catalogue gathers the
 * lists, texts and keys of one gun category, so that showing, browsing, selecting and buying share
 * the same code for both. The category flag in GameManager picks the catalogue, and a successful
 * display records which gun and category are on screen. Selecting and buying act on that record,
 * so a gun has to be shown first.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/services/Admob_Manager_7_4_0.h"

namespace game {
namespace {

// Gives null for an index outside the list, so callers can handle lists that are shorter than the
// names. The pointer leads into the list itself and is valid only until the list changes.
template <class T>
const T* Entry(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void MarkTab(const engine::Handle<engine::Button>& tab, bool active) {
  if (!tab) return;
  if (engine::GameObject* mark = tab->gameObject().GetChild(0)) mark->SetActive(active);
}

// The shortest text that reads back as the same float, as the platform prints a float by default.
std::string FloatText(float value) { return engine::ShortestText(value); }

}  // namespace

// Refers to the manager's own lists without copying them, so it is built for each use and must not
// outlive the manager. The names alone set the number of guns; the other lists may be shorter and
// are read through Entry.
struct MainMenuManager::GunCatalogue {
  std::string_view kind;
  const std::vector<std::string>& names;
  const std::vector<std::string>& descriptions;
  const std::vector<engine::Handle<engine::GameObject>>& models;
  const std::vector<int>& prices;
  engine::Text* nameText;
  engine::Text* descriptionText;
  std::string (*unlockKey)(int);
  std::string_view currentKey;

  int size() const { return static_cast<int>(names.size()); }
};

MainMenuManager::GunCatalogue MainMenuManager::CatalogueOf(bool assault) {
  if (assault) {
    return {"assault", AssaultGunName, AssaultGunDescription, AssaultGuns, assaultWeaponPrice,
            AssaultGunNameText.get(), AssaultGunDescriptionText.get(), &keys::AssaultGunUnlock,
            keys::kCurrentAssaultGun};
  }
  return {"sniper", SniperGunName, SniperGunDescription, Snipergun, sniperWeaponPrice, SniperGunNameText.get(),
          SniperGunDescriptionText.get(), &keys::SniperGunUnlock, keys::kCurrentSniperGun};
}

MainMenuManager::GunCatalogue MainMenuManager::CurrentCatalogue() {
  return CatalogueOf(GameManager::Instance().AssaultRifel);
}

// --- Showing a gun -------------------------------------------------------------------------------

void MainMenuManager::UpdateGun() {
  // Both categories are prepared before any selection is read, so that a first run finds its
  // starting guns in the stored keys.
  WriteFirstRunGunKeys(keys::kFirstTime, AssaultGunName, &keys::AssaultGunUnlock, keys::kCurrentAssaultGun);
  WriteFirstRunGunKeys(keys::kFirstTime2, SniperGunName, &keys::SniperGunUnlock, keys::kCurrentSniperGun);
  // A menu without a shop has nothing to show.
  if (CurrentCatalogue().size() == 0) return;
  const GameManager& progress = GameManager::Instance();
  const int selected = progress.AssaultRifel ? progress.CurrentAssaultGun() : progress.CurrentSniperGun();
  // The selection is written back only if the gun could be shown; an index outside the catalogue
  // is never stored here.
  if (ShowGun(selected)) world()->prefs().SetInt(CurrentCatalogue().currentKey, selected);
}

void MainMenuManager::WriteFirstRunGunKeys(std::string_view flagKey, const std::vector<std::string>& names,
                                           std::string (*unlockKey)(int), std::string_view currentKey) {
  engine::PreferenceStore& prefs = world()->prefs();
  // Each category has its own flag. Once it is set, later calls leave the unlock keys alone, which
  // keeps purchases from being reset.
  if (prefs.GetInt(flagKey) != 0) return;
  prefs.SetInt(flagKey, 1);
  // The first gun of each category comes with the soldier and starts selected.
  for (int k = 0; k < static_cast<int>(names.size()); ++k) {
    prefs.SetInt(unlockKey(k), k == 0 ? 1 : 0);
    if (k == 0) prefs.SetInt(currentKey, 0);
  }
}

// Checks the index before touching anything, so a refused call leaves the previous gun and its
// record in place. It shows without selecting; storing the selection is left to the callers.
bool MainMenuManager::ShowGun(int index) {
  const GunCatalogue shown = CurrentCatalogue();
  if (index < 0 || index >= shown.size()) {
    engine::log::Error("MainMenuManager: there is no " + std::string(shown.kind) + " gun " + std::to_string(index) +
                       " to show (" + std::to_string(shown.size()) + " in the catalogue)");
    return false;
  }
  const GunCatalogue other = CatalogueOf(!GameManager::Instance().AssaultRifel);
  // Every model of the other category is hidden too, since a change of category would otherwise
  // leave its last gun standing beside the new one.
  for (int k = 0; k < other.size(); ++k) {
    if (const auto* model = Entry(other.models, k)) SetShown(*model, false);
  }
  for (int k = 0; k < shown.size(); ++k) {
    if (const auto* model = Entry(shown.models, k)) SetShown(*model, k == index);
  }
  if (shown.nameText) shown.nameText->SetText(shown.names[static_cast<std::size_t>(index)]);
  const std::string* description = Entry(shown.descriptions, index);
  if (shown.descriptionText && description) shown.descriptionText->SetText(*description);
  ShowOwnership(world()->prefs().GetInt(shown.unlockKey(index)) != 0);
  if (const int* price = Entry(shown.prices, index)) {
    if (WeaponPrice) WeaponPrice->SetText(std::to_string(*price));
  } else {
    engine::log::Error("MainMenuManager: " + std::string(shown.kind) + " gun " + std::to_string(index) +
                       " has no price (" + std::to_string(shown.prices.size()) + " prices)");
  }
  const bool assault = GameManager::Instance().AssaultRifel;
  MarkTab(Assault, assault);
  MarkTab(Sniper, !assault);
  // Index and category are recorded together, because the same index names a different gun in each
  // category.
  shownGun_ = index;
  shownAssault_ = assault;
  return true;
}

// Selecting and buying exclude each other: an owned gun enables the select button and hides the
// buy button, and an unowned one does the reverse.
void MainMenuManager::ShowOwnership(bool owned) {
  SetShown(Locked, !owned);
  if (SelectWeapon) SelectWeapon->SetInteractable(owned);
  SetShown(bUYwEAPON, !owned);
}

bool MainMenuManager::ShownGunOwned() {
  // No gun counts as owned before one has been shown, or when the category flag has changed since
  // the last display; the index would then be looked up under the wrong category's keys.
  if (shownGun_ < 0 || shownAssault_ != GameManager::Instance().AssaultRifel) return false;
  return world()->prefs().GetInt(CurrentCatalogue().unlockKey(shownGun_)) != 0;
}

// --- Browsing --------------------------------------------------------------------------------

void MainMenuManager::AssaultVsSniper(bool mode) {
  GameManager::Instance().AssaultRifel = mode;
  UpdateGun();
}

void MainMenuManager::LeftClickGun() { BrowseBy(-1); }

void MainMenuManager::RightClickGun() { BrowseBy(1); }

void MainMenuManager::BrowseBy(int step) {
  const GunCatalogue shown = CurrentCatalogue();
  if (shown.size() == 0) {
    engine::log::Error("MainMenuManager: the " + std::string(shown.kind) + " catalogue has no gun to browse");
    return;
  }
  // Held inside the category's own list, whatever index the scene started from.
  const std::int64_t next = std::int64_t{counter} + step;
  // The sum is taken in 64 bits so that a counter at the limit of int can't overflow. With three
  // guns, a step right from 2 gives 3 and is held at 2. The empty catalogue is turned away above
  // because clamp needs its upper bound to be no lower than 0.
  counter = static_cast<int>(std::clamp<std::int64_t>(next, 0, shown.size() - 1));
  ShowGun(counter);
}

// --- Selecting and buying --------------------------------------------------------------------

void MainMenuManager::SelectGun() {
  if (!ShownGunOwned()) {
    engine::log::Error("MainMenuManager: the gun on display is not owned, so it cannot be selected");
    return;
  }
  world()->prefs().SetInt(CurrentCatalogue().currentKey, shownGun_);
}

void MainMenuManager::BuyGun() {
  UpdateUI();
  // An owned gun ends the purchase here without a log line, so pressing buy again doesn't charge
  // twice.
  if (shownGun_ < 0 || shownAssault_ != GameManager::Instance().AssaultRifel || ShownGunOwned()) return;
  const GunCatalogue shown = CurrentCatalogue();
  const int* price = Entry(shown.prices, shownGun_);
  // A price of 0 is accepted. A negative one is refused because it is negated below and would
  // reach SetCoins as a positive amount.
  if (!price || *price < 0) {
    engine::log::Error("MainMenuManager: " + std::string(shown.kind) + " gun " + std::to_string(shownGun_) +
                       (price ? " has a price below 0 (" + std::to_string(*price) + ")" : " has no price") +
                       ", so it is not sold");
    return;
  }
  GameManager& progress = GameManager::Instance();
  // Coins equal to the price are enough: 500 coins buy a gun priced 500, while 499 bring up the
  // notice.
  if (progress.GetCoins() < *price) {
    SetShown(OutOffCash, true);
    return;
  }
  progress.SetCoins(-*price);
  UpdateUI();
  world()->prefs().SetInt(shown.unlockKey(shownGun_), 1);
  // Only the ownership display changes. The bought gun isn't selected until SelectGun stores it.
  ShowOwnership(true);
}

// --- Hero statistics -------------------------------------------------------------------------

void MainMenuManager::UpdateHeroStats() {
  const GameManager& progress = GameManager::Instance();
  if (Coins) Coins->SetText(std::to_string(progress.GetCoins()));
  if (HighScore) HighScore->SetText(std::to_string(progress.highScore));
  if (ChapterNo) ChapterNo->SetText(std::to_string(world()->prefs().GetInt(keys::kCurrentChapNo)));
  // Progress is scaled so that 10 stands for 100 percent; 2.5 comes to 25.
  if (ChapterCompleted) ChapterCompleted->SetText(FloatText(progress.Progress / 10 * 100) + " % ");
  // The ad comes last, so a missing ad manager is logged after the statistics have been filled in.
  Admob_Manager_7_4_0* ads = Admob_Manager_7_4_0::Instance();
  if (!ads) {
    engine::log::Error("MainMenuManager: no ad manager to show an interstitial ad");
    return;
  }
  ads->ShowInterstitialAd();
}

}  // namespace game
