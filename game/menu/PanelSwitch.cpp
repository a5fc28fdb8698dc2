/*
 * Shows or hides one panel: both operations go through `Set`, so the check for an unset panel and
 * its error exist once, and repeating a call just asks for the same state again.
 */
#include "game/menu/PanelSwitch.h"

#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void PanelSwitch::Describe(engine::ComponentType::Builder& type) {
  type.Field<&PanelSwitch::panel>("panel")
      .Operation<&PanelSwitch::Show>("Show")
      .Operation<&PanelSwitch::Hide>("Hide");
}

void PanelSwitch::Show() { Set(true); }

void PanelSwitch::Hide() { Set(false); }

void PanelSwitch::Set(bool shown) {
  if (!panel) {
    engine::log::Error("PanelSwitch on " + gameObject().name() + ": no panel set");
    return;
  }
  panel->SetActive(shown);
}

}  // namespace game
