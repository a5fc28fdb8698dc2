#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/ListenerList.h"

namespace engine {

// An on/off switch. Code sets isOn at any time; a press, like a player's tap, flips it only while
// the toggle is interactable, active and enabled.
class Toggle : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  bool isOn() const { return isOn_; }
  // Calls the onValueChanged listeners when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  void Press();

  ListenerList<bool>& onValueChanged() { return onValueChanged_; }

 private:
  bool isOn_ = false;
  bool interactable_ = true;
  ListenerList<bool> onValueChanged_;
};

}  // namespace engine
