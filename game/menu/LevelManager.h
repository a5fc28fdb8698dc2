#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class LoadingManager;

// The level board's play button: launches the chosen campaign level once it is unlocked, charging
// its energy in the first three chapters (chapters 4 and 5 are free and play the scenes of
// chapter 1), then has the loading screen load the level's scene.
class LevelManager : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Loading panel, shown when a level is launched; its loading manager loads the scene.
  engine::Handle<engine::GameObject> Loading;
  // Notice that the energy is too low for the chosen level.
  engine::Handle<engine::GameObject> LowPower;
  // Energy cost of each level index 0 to 4 within a chapter.
  std::vector<int> LevelPower;

  void loadLevel();

 private:
  // The level's cost in the chapters that charge one; none, with a log line, when the list lacks it.
  std::optional<int> Cost(int levelIndex) const;
  bool InBuildList(const std::string& sceneName) const;
  // Shows the loading panel and returns its loading manager; none (the panel hidden again) logs.
  LoadingManager* ShowLoading(const std::string& sceneName);
  // A load that was refused or failed: the `paid` energy comes back, the loading panel goes and
  // the next launch is accepted.
  void LaunchFailed(int paid);

  // Set once a load has started: the menu goes away when it finishes, and a second press would
  // charge the energy again for a load that cannot be followed. Cleared when the load fails.
  bool loadStarted_ = false;
};

}  // namespace game
