/*
 * Looks up and presses one path after another, so a later path can name a button that an earlier
 * press brought up.
 */
#include "app/StartPresses.h"

#include "app/script/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

namespace app {

void PressStartButtons(engine::World& world, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    engine::GameObject* object = FindObject(world, path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    // A null object leaves button null, so the first test also guards the object calls.
    if (!button || !object->activeInHierarchy() || !button->enabled() || !button->interactable()) {
      engine::log::Error("--press \"" + path + "\": the first scene has no active, interactable Button there");
      continue;
    }
    button->Press();
  }
}

}  // namespace app
