/*
 * Keeps achievement unlocks and a one-time reward in the preference store and mirrors the unlocks
 * onto buttons. Start publishes the panel as the shared instance and refreshes; an unlock stores
 * its flag first and then runs the same refresh, so the buttons follow the stored state. The
 * refresh switches buttons on and does not switch them off.
 */
#include "game/menu/AchivementManager.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {

void AchivementManager::Describe(engine::ComponentType::Builder& type) {
  type.Field<&AchivementManager::AchivementsStrings>("AchivementsStrings")
      .Field<&AchivementManager::buttonAchive>("buttonAchive")
      .Operation<&AchivementManager::unlockAchivement>("unlockAchivement")
      .Operation<&AchivementManager::FiveEnemiesKilled>("FiveEnemiesKilled");
}

void AchivementManager::Start() {
  engine::RegisterSharedInstance(INStanCEE, this);
  RefreshButtons();
}

void AchivementManager::unlockAchivement(const std::string& AchivementId) {
  engine::PreferenceStore& prefs = world()->prefs();
  // Flags are stored by list position, not by identifier, so reordering AchivementsStrings would
  // hand stored unlocks to other achievements. An identifier without a match stores nothing.
  for (std::size_t i = 0; i < AchivementsStrings.size(); ++i) {
    if (AchivementsStrings[i] == AchivementId) prefs.SetInt(keys::UnlockedAchivement(static_cast<int>(i)), 1);
  }
  RefreshButtons();
}

void AchivementManager::FiveEnemiesKilled() {
  engine::PreferenceStore& prefs = world()->prefs();
  if (prefs.GetInt(keys::kFiveEnemiesKilledPaid) == 1) return;
  // The claim is stored before anything is paid, so a later call stops at the check above.
  prefs.SetInt(keys::kFiveEnemiesKilledPaid, 1);
  prefs.SetInt(keys::kPower, prefs.GetInt(keys::kPower) + kRewardPower);
  GameManager::Instance().SetCoins(kRewardCoins);
  if (MainMenuManager* menu = MainMenuManager::instanCE.get()) menu->UpdateUI();
}

// A list of buttons shorter than the list of achievements is scene data out of range: the
// missing entries are reported and skipped.
void AchivementManager::RefreshButtons() {
  const engine::PreferenceStore& prefs = world()->prefs();
  for (std::size_t i = 0; i < AchivementsStrings.size(); ++i) {
    if (prefs.GetInt(keys::UnlockedAchivement(static_cast<int>(i))) != 1) continue;
    engine::Button* button = i < buttonAchive.size() ? buttonAchive[i].get() : nullptr;
    if (!button) {
      engine::log::Error("AchivementManager: achievement " + std::to_string(i) + " has no button");
      continue;
    }
    button->SetInteractable(true);
  }
}

}  // namespace game
