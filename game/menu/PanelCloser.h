#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The close control of a notice that its owner only ever shows (the menu's low-energy notice):
// bound to a button, it hides `panel`.
class PanelCloser : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  engine::Handle<engine::GameObject> panel;

  void Close();
};

}  // namespace game
