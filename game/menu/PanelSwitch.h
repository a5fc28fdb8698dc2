#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The open and close controls of a menu panel that no controller owns (the achievements), or
// that its owner only ever shows (the low-energy notice): bound to buttons, it shows or hides
// `panel`. It sits on the button (or another active object): a hidden panel receives no messages.
class PanelSwitch : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  engine::Handle<engine::GameObject> panel;

  void Show();
  void Hide();

 private:
  void Set(bool shown);
};

}  // namespace game
