/*
 * Locks a button when it is pressed and unlocks it from a routine. Start finds the button on the
 * own object and listens to it; a press then goes through Button_Click and ButtonClick to
 * UnlockLater.
 */
#include "game/ui/ButtonAutoEnableDisable.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void ButtonAutoEnableDisable::Describe(engine::ComponentType::Builder& type) {
  type.Field<&ButtonAutoEnableDisable::autoConfigure>("autoConfigure")
      .Field<&ButtonAutoEnableDisable::enableDelay>("enableDelay")
      .Min(0)
      .Operation<&ButtonAutoEnableDisable::Button_Click>("Button_Click");
}

void ButtonAutoEnableDisable::Start() {
  // With autoConfigure off nothing is attached, and presses have to reach ButtonClick with their
  // button.
  if (!autoConfigure) return;
  RVideoButton = gameObject().GetComponent<engine::Button>();
  if (!RVideoButton) {
    engine::log::Error("ButtonAutoEnableDisable: there is no Button on \"" + gameObject().name() + "\"");
    return;
  }
  RVideoButton->AddListener([this] { Button_Click(); });
}

void ButtonAutoEnableDisable::ButtonClick(engine::Button* button) {
  if (!button) return;
  button->SetInteractable(false);
  // The routine gets a handle instead of the raw pointer, because the button can be gone by the
  // end of the wait; UnlockLater tests it before use.
  StartRoutine(UnlockLater(engine::Handle<engine::Button>(button)));
}

void ButtonAutoEnableDisable::Button_Click() { ButtonClick(RVideoButton.get()); }

engine::Routine ButtonAutoEnableDisable::UnlockLater(engine::Handle<engine::Button> button) {
  co_await engine::WaitRealtime(enableDelay);
  if (button) button->SetInteractable(true);
}

}  // namespace game
