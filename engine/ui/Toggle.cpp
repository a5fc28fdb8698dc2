#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Describe(ComponentType::Builder& type) { type.Operation<&Toggle::Press>("Press"); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged_.Invoke(on);
}

void Toggle::Press() {
  if (interactable_ && isActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace engine
