/*
 * Runs a damage popup's short life: enabling it schedules its removal and finds its Text, which
 * SetText then fills.
 */
#include "game/combat/FloatingText.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void FloatingText::Describe(engine::ComponentType::Builder& type) { type.Field<&FloatingText::animator>("animator"); }

void FloatingText::OnEnable() {
  world()->Destroy(&gameObject(), kLifetime);
  const engine::Animator* animated = animator.get();
  // Without an animator the popup's own object is searched.
  damageText_ = (animated ? animated->gameObject() : gameObject()).GetComponent<engine::Text>();
  if (!damageText_) engine::log::Error("FloatingText on " + gameObject().name() + " has no Text to show");
}

// Does nothing until OnEnable has found a Text.
void FloatingText::SetText(const std::string& text) {
  if (engine::Text* shown = damageText_.get()) shown->SetText("-" + text);
}

}  // namespace game
