#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"

namespace game {

// A hint on a HUD button naming what sets off its control on the device the player used last:
// "RT" once a gamepad was used, "LMB" after the mouse or keyboard. It writes the Text on its own
// object each frame, following the player's bindings as they change, and leaves it empty on a
// touch screen, without bindings to read (headless runs) or when no key of that device is bound.
class ControlHint : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The control as the bindings name it: a touch button ("Fire") or its first operation ("Reload").
  std::string control;

  // The short label of a bound key: "pad righttrigger" reads "RT", "mouse left" "LMB", "q" "Q".
  static std::string KeyLabel(std::string_view key);
  // The hint for `keys` (one control's bound keys, in order) on `device`: its first key of that device.
  static std::string HintFor(const std::vector<std::string>& keys, engine::InputDevice device);

  void LateUpdate() override;
};

}  // namespace game
