/*
 * Takes the player from the consent panel to the mode panel. OffPrivacy records consent and, if no
 * name is stored, starts the short wait that opens the profile panel. OffProfile then stores the
 * typed name and opens the mode panel, or shows a one-second reminder when the name is empty.
 */
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/Keys.h"
#include "game/services/PlayServices.h"

namespace game {
namespace {

constexpr double kNamePanelDelay = 0.2;
constexpr double kWarningSeconds = 1.0;

}  // namespace

void MainMenuManager::OffPrivacy() {
  if (PrivacyPanel) PrivacyPanel->SetActive(false);
  PlayServices& services = world()->Subsystem<PlayServices>();
  services.SetMediationConsent("gdpr.consent", true);
  services.SetMediationConsent("privacy.consent", true);
  if (world()->prefs().GetString(keys::kUSERNAME).empty()) StartRoutine("GetUserName");
  // Start reads this flag and shows the mode panel in place of the consent panel on later visits.
  world()->prefs().SetInt(keys::kPrivacy, 1);
}

engine::Routine MainMenuManager::GetUserName() {
  co_await engine::Wait(kNamePanelDelay);
  if (UserProfilePannel) UserProfilePannel->SetActive(true);
}

void MainMenuManager::OffProfile() {
  // A missing input field counts as an empty name, so the reminder is started and nothing is
  // stored.
  const std::string name = UserName ? UserName->text() : std::string();
  // Only the empty name is refused: blanks are a name the player chose.
  if (name.empty()) {
    StartRoutine("Warning");
    return;
  }
  world()->prefs().SetString(keys::kUSERNAME, name);
  ShowStoredName();
  if (UserProfilePannel) UserProfilePannel->SetActive(false);
  if (PlayerMode) PlayerMode->SetActive(true);
}

engine::Routine MainMenuManager::Warning() {
  if (EnterNameToContinue) EnterNameToContinue->SetActive(true);
  co_await engine::Wait(kWarningSeconds);
  if (EnterNameToContinue) EnterNameToContinue->SetActive(false);
}

}  // namespace game
