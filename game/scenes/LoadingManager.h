#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scenes/BackgroundLoad.h"

namespace game {

// Loads a scene in the background while its loading panel shows an animated indicator, a
// progress bar and a percentage. It never shows or hides the panel: callers show theirs first,
// then read `instance`, so that a manager placed on that panel wakes just in time to be it.
class LoadingManager : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The manager that woke last: after a scene change, the new scene's own.
  static inline engine::Handle<LoadingManager> instance;
  // The frames of the indicator, shown one after another.
  std::vector<engine::Handle<engine::Image>> loadingImages;
  // Load progress, 0 to 1.
  engine::Handle<engine::Slider> loadingBar;
  // Load progress as a whole percentage, such as "45 %".
  engine::Handle<engine::Text> loadingText;

  // Starts LoadAsynchronously for `sceneName` on this manager.
  void LoadLevel(std::string sceneName);
  // The same, and `onFailed` runs when the scene manager refuses the name (before this returns)
  // or the load fails later: the current scene then stays, and the caller takes down the loading
  // panel it showed and accepts another launch.
  void TryLoadLevel(std::string sceneName, std::function<void()> onFailed);
  // Follows a background load of `sceneName` on the bar and the text, once per frame, until the
  // load is done, which shows a full bar. A name the scene manager refuses ends it at once and
  // leaves the scene as it is.
  engine::Routine LoadAsynchronously(std::string sceneName);

  void Awake() override;
  void Start() override;

 protected:
  // The load LoadAsynchronously follows: the scene manager's, or null when it refuses the name.
  // Virtual so that a test can stand in a load whose figures it sets frame by frame.
  virtual std::shared_ptr<const BackgroundLoad> StartBackgroundLoad(const std::string& sceneName);

 private:
  engine::Routine Follow(std::string sceneName, std::function<void()> onFailed);
  void StartLoading();
  engine::Routine Loading();
  void ShowProgress(float reportedProgress);
};

}  // namespace game
