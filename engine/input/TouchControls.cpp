/*
 * Routes presses by name to the registered buttons and drags to a look zone, and turns what
 * arrived into the frame's state in BeginFrame, which runs because the constructor adds this
 * object to the world's systems. Buttons and zones join and leave the lists from their own
 * OnEnable and OnDisable. The lists hold handles, and each is tested before use, as its target may
 * have gone.
 */
#include "engine/input/TouchControls.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchLookZone.h"
#include "engine/platform/Log.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

TouchControls::TouchControls(World& world) { world.AddSystem(*this); }
// No RemoveSystem on destruction: the world drops its list of systems before its subsystems.

TouchButton* TouchControls::Find(std::string_view name) const {
  for (const Handle<TouchButton>& button : buttons_) {
    if (button && button->buttonName() == name) return button.get();
  }
  return nullptr;
}

bool TouchControls::DragLookZone(Vector2 delta) {
  for (const Handle<TouchLookZone>& zone : lookZones_) {
    if (zone) {
      // The first live zone takes the drag, and true means only that there was one: the zone
      // itself still refuses a delta that is not finite.
      zone->Drag(delta);
      return true;
    }
  }
  return false;
}

ButtonState TouchControls::Button(std::string_view name) const {
  if (const TouchButton* button = Find(name)) return button->state();
  // The insertion succeeds only the first time, so polling an unknown name logs once, while Press
  // logs each failed call.
  if (!knownNames_.contains(name) && reportedNames_.emplace(name).second) {
    log::Error("no touch button \"" + std::string(name) + "\"; it reads as not held");
  }
  return {};
}

void TouchControls::Press(std::string_view name) {
  TouchButton* button = Find(name);
  if (!button) {
    log::Error("touch button \"" + std::string(name) + "\" not pressed: no active button has that name");
    return;
  }
  button->Press();
}

void TouchControls::Release(std::string_view name) {
  if (TouchButton* button = Find(name)) button->Release();
}

void TouchControls::Register(TouchButton& button) {
  const std::string& name = button.buttonName();
  if (name.empty()) {
    log::Error(ComponentLabel(button) + " has no name: it cannot be pressed by name");
  } else if (const TouchButton* first = Find(name)) {
    log::Error(ComponentLabel(button) + ": touch button \"" + name + "\" is already on \"" +
               first->gameObject().name() + "\", which answers to that name");
  } else {
    knownNames_.insert(name);
  }
  // A nameless or duplicate button is listed too: it still needs its rollover each frame, and a
  // duplicate answers once the earlier one has gone.
  buttons_.emplace_back(&button);
}

void TouchControls::Unregister(TouchButton& button) {
  std::erase_if(buttons_, [&](const Handle<TouchButton>& held) { return !held || held.get() == &button; });
}

void TouchControls::Register(TouchLookZone& zone) { lookZones_.emplace_back(&zone); }

void TouchControls::Unregister(TouchLookZone& zone) {
  std::erase_if(lookZones_, [&](const Handle<TouchLookZone>& held) { return !held || held.get() == &zone; });
}

void TouchControls::BeginFrame(World&) {
  for (const Handle<TouchButton>& button : buttons_) {
    if (button) button->RollOver();
  }
  for (const Handle<TouchLookZone>& zone : lookZones_) {
    if (zone) zone->RollOver();
  }
}

}  // namespace engine
