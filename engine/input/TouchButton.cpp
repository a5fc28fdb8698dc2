/*
 * Lets presses and releases through to the edges only while the button is active and enabled, and
 * keeps it registered with its world's TouchControls for that span; without a world it skips the
 * registration.
 */
#include "engine/input/TouchButton.h"

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/scenes/FieldWriters.h"

namespace engine {

void TouchButton::Describe(ComponentType::Builder& type) {
  type.Field<&TouchButton::SetButtonName>("buttonName");
}

void TouchButton::Press() {
  if (isActiveAndEnabled()) edges_.Down();
}

void TouchButton::Release() {
  if (isActiveAndEnabled()) edges_.Up();
}

void TouchButton::OnEnable() {
  if (World* owner = world()) owner->Subsystem<TouchControls>().Register(*this);
}

void TouchButton::OnDisable() {
  edges_.Clear();
  if (World* owner = world()) owner->Subsystem<TouchControls>().Unregister(*this);
}

}  // namespace engine
