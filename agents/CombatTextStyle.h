#pragma once

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/scenes/TemplateRef.h"

namespace agents {

// Picks how a world's floating combat numbers look: when its object wakes it hands `popup` (a
// template with a Text and a CombatTextPopup) to the world's CombatText, so a scene or an agent's
// template (the boss) brings its own popups. Without a popup it logs and changes nothing.
class CombatTextStyle : public engine::Behaviour {
 public:
  // Scene-file field "popup".
  static void Describe(engine::ComponentType::Builder& type);

  const engine::TemplateRef& popup() const { return popup_; }
  void SetPopup(engine::TemplateRef popup) { popup_ = std::move(popup); }

  void Awake() override;

 private:
  engine::TemplateRef popup_;
};

}  // namespace agents
