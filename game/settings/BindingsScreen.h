#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/platform/KeyBindings.h"
#include "engine/ui/Text.h"

namespace game {

// The rebinding screen, opened from the settings screen: row i shows control i of the key
// bindings with its keys; pressing its button (Rebind with argument i) waits for the next key or
// mouse button, which then takes the control's first key. A key that another control had is
// swapped, the app's own keys are refused, and Message says which. ResetToDefaults puts every
// key back. The desktop stores each change at once.
class BindingsScreen : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  std::vector<engine::Handle<engine::Text>> Rows;
  engine::Handle<engine::Text> Message;

  // The game's name of a control ("ThrowGrenade" is "Grenade"); an unknown one is shown as it is.
  static std::string ControlLabel(const std::string& control);
  // A key name as the player reads it: "mouse left" is "Mouse Left".
  static std::string KeyLabel(const std::string& key);

  void Rebind(int index);
  void ResetToDefaults();

  void OnEnable() override;
  void Refresh();

 private:
  void OnKeyTaken(std::size_t index, const std::string& key);
  void Say(const std::string& message);
  // Null, with the message saying so, when this run has no key bindings (headless runs).
  engine::KeyBindingsEditor* Editor();
};

}  // namespace game
