#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"

namespace game {

// A button that locks itself for `enableDelay` seconds after each press, so that a rewarded-video
// or purchase button cannot be pressed twice in a row. The lock runs on real time: the menu and
// the pause panel run at time scale 0, where a game-time lock would never open again.
class ButtonAutoEnableDisable : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Attach to the button on the own object at start.
  bool autoConfigure = true;
  float enableDelay = 2;

  // Locks `button` for `enableDelay` seconds.
  void ButtonClick(engine::Button* button);
  // The same for the own button taken at start.
  void Button_Click();

  void Start() override;

 private:
  engine::Routine UnlockLater(engine::Handle<engine::Button> button);

  engine::Handle<engine::Button> RVideoButton;
};

}  // namespace game
