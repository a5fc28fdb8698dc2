/*
 * Waits in a routine, then hands the menu scene's name to the loading manager, or logs an error
 * without one.
 */
#include "game/scenes/Splash.h"

#include "engine/platform/Log.h"
#include "game/scenes/LoadingManager.h"

namespace game {
namespace {

constexpr double kSplashSeconds = 1.5;

}  // namespace

void Splash::Start() { StartRoutine("LoadMainMenu", LoadMainMenu()); }

engine::Routine Splash::LoadMainMenu() {
  co_await engine::Wait(kSplashSeconds);
  // Read after the wait, so the manager may wake at any time before then.
  LoadingManager* loader = LoadingManager::instance.get();
  if (!loader) {
    engine::log::Error("Splash: no loading manager in the scene to load \"MainMenu\"");
    co_return;
  }
  loader->LoadLevel("MainMenu");
}

}  // namespace game
