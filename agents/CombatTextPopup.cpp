/*
 * Animates one combat number in two independent parts: Update moves the object upwards each frame,
 * while a tween started by Show fades the text. The end of the tween deactivates the object, and
 * that inactive state is what ObjectPool looks for when it seeks a copy to reuse.
 */
#include "agents/CombatTextPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/ComponentLabel.h"
#include "engine/ui/Text.h"

namespace agents {

void CombatTextPopup::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CombatTextPopup::riseSpeed>("riseSpeed").Field<&CombatTextPopup::lifetime>("lifetime");
}

void CombatTextPopup::Show(std::string text, engine::Color color, int fontSize) {
  auto* label = gameObject().GetComponent<engine::Text>();
  engine::World* owner = world();
  if (!label || !owner) {
    engine::log::Error(engine::ComponentLabel(*this) + ": needs a Text on its object, in a world");
    return;
  }
  label->SetText(std::move(text));
  label->SetColor(color);
  label->SetFontSize(fontSize);
  // A reused popup may still carry the fade of its last showing.
  auto& tweens = owner->Subsystem<engine::Tweens>();
  tweens.CancelAll(gameObject());
  engine::Color faded = color;
  faded.a = 0;
  // The tween holds a handle instead of a plain pointer, so its callback can test whether the
  // popup still exists before touching it.
  engine::Handle<CombatTextPopup> self(this);
  tweens.Colour(*label, faded, lifetime, {.onComplete = [self] {
                  if (self) self->gameObject().SetActive(false);
                }});
}

void CombatTextPopup::Update() {
  // With the default values a popup climbs about 1.5 * 0.8 = 1.2 units before it is gone.
  transform().SetPosition(transform().position() + engine::Vector3::Up() * (riseSpeed * time().deltaTime));
}

}  // namespace agents
