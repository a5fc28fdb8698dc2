/*
 * Starts the menu's play modes and moves the menu camera sideways. The mode buttons all end in
 * Launch, which turns away a repeat press, a scene outside the build or an absent loader, then
 * takes the energy price from the preferences and passes the scene name to the loading manager. A
 * load that fails comes back through LaunchFailed, which refunds the price and hides the loading
 * screen. The two share loadStarted_, set before the load is requested and cleared on failure.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/Keys.h"
#include "game/scenes/LoadingManager.h"

namespace game {
namespace {

constexpr int kEndlessModeEnergy = 5;
constexpr float kMovedCameraX = -1.8f;

}  // namespace

// The one mode with a price. The balance is checked here because Launch subtracts without looking
// at it: 4 energy shows the low-power panel and charges nothing, 5 goes on and leaves 0.
void MainMenuManager::LoadEndlessMode() {
  engine::PreferenceStore& prefs = world()->prefs();
  const int energy = prefs.GetInt(keys::kPower);
  if (energy < kEndlessModeEnergy) {
    if (LowPower) LowPower->SetActive(true);
    return;
  }
  Launch("EndLessMode", kEndlessModeEnergy);
}

void MainMenuManager::CampaignMode() { Launch("campaignMode"); }

void MainMenuManager::BossMode() { Launch("BossFight"); }

void MainMenuManager::BossModeEnemies() { Launch("BossFight1"); }

bool MainMenuManager::Launch(std::string_view sceneName, int energyPrice) {
  // The scene is about to be replaced; a second press would load (and charge) it again.
  if (loadStarted_) return false;
  if (!InBuild(sceneName)) {
    engine::log::Error("MainMenuManager: scene \"" + std::string(sceneName) + "\" is not in the build; not launched");
    if (LoadingScreen) LoadingScreen->SetActive(false);
    return false;
  }
  // The loading screen wakes its loading manager, which then is the registered one.
  if (LoadingScreen) LoadingScreen->SetActive(true);
  LoadingManager* loader = LoadingManager::instance.get();
  if (!loader) {
    engine::log::Error("MainMenuManager: no loading manager to load \"" + std::string(sceneName) + "\"");
    if (LoadingScreen) LoadingScreen->SetActive(false);
    return false;
  }
  // Must be set before TryLoadLevel: a refusal runs the callback inside that call, and setting the
  // flag afterwards would leave it true and block later launches.
  loadStarted_ = true;
  engine::PreferenceStore& prefs = world()->prefs();
  if (energyPrice > 0) prefs.SetInt(keys::kPower, prefs.GetInt(keys::kPower) - energyPrice);
  // The callback holds a handle instead of a bare pointer, so it does nothing once the menu is
  // gone. It carries the price so that the refund equals the charge.
  loader->TryLoadLevel(std::string(sceneName), [self = engine::Handle<MainMenuManager>(this), energyPrice] {
    if (self) self->LaunchFailed(energyPrice);
  });
  // A refusal arrives before TryLoadLevel returns.
  return loadStarted_;
}

void MainMenuManager::LaunchFailed(int energyPrice) {
  loadStarted_ = false;
  engine::PreferenceStore& prefs = world()->prefs();
  if (energyPrice > 0) prefs.SetInt(keys::kPower, prefs.GetInt(keys::kPower) + energyPrice);
  if (LoadingScreen) LoadingScreen->SetActive(false);
}

bool MainMenuManager::InBuild(std::string_view sceneName) const {
  const std::vector<std::string>& build = world()->Subsystem<engine::SceneManager>().buildList();
  return std::find(build.begin(), build.end(), sceneName) != build.end();
}

void MainMenuManager::changeCameraPos() {
  if (!Camera) return;
  // Reading the position first keeps y and z; x alone is replaced.
  engine::Vector3 position = Camera->transform().position();
  position.x = kMovedCameraX;
  Camera->transform().SetPosition(position);
}

void MainMenuManager::BackToOrignalPos() {
  if (!Camera) return;
  engine::Vector3 position = Camera->transform().position();
  position.x = 0;
  Camera->transform().SetPosition(position);
}

}  // namespace game
