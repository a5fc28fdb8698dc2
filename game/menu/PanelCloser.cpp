/*
 * Hides the configured panel when its `Close` operation runs; with the panel unset, `Close` logs
 * an error naming the owning object and changes nothing.
 */
#include "game/menu/PanelCloser.h"

#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void PanelCloser::Describe(engine::ComponentType::Builder& type) {
  type.Field<&PanelCloser::panel>("panel").Operation<&PanelCloser::Close>("Close");
}

void PanelCloser::Close() {
  if (!panel) {
    engine::log::Error("PanelCloser on " + gameObject().name() + ": no panel set");
    return;
  }
  panel->SetActive(false);
}

}  // namespace game
