/*
 * Flips or sets a switch, with presses going through SetIsOn so they notify listeners as code
 * changes do.
 */
#include "engine/ui/Toggle.h"

#include "engine/scenes/FieldWriters.h"

namespace engine {

void Toggle::Describe(ComponentType::Builder& type) {
  type.Field<&Toggle::SetIsOn>("isOn").Field<&Toggle::SetInteractable>("interactable").Operation<&Toggle::Press>("Press");
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the call, so listeners that read isOn() see the new state.
  isOn_ = on;
  onValueChanged_.Invoke(on);
}

void Toggle::Press() {
  if (interactable_ && isActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace engine
