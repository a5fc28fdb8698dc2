/*
 * Activates another object from Start; when the handle is empty it logs the owner's name and
 * activates nothing.
 */
#include "game/ui/onenable.h"

#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void onenable::Describe(engine::ComponentType::Builder& type) { type.Field<&onenable::OnObj>("OnObj"); }

void onenable::Start() {
  if (!OnObj) {
    engine::log::Error("onenable: OnObj is not set on \"" + gameObject().name() + "\"");
    return;
  }
  OnObj->SetActive(true);
}

}  // namespace game
