#include "agents/CombatTextStyle.h"

#include "engine/scenes/FieldWriters.h"

#include "agents/CombatText.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/ComponentLabel.h"

namespace agents {

void CombatTextStyle::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CombatTextStyle::SetPopup>("popup");
}

void CombatTextStyle::Awake() {
  if (!popup_) {
    engine::log::Error(engine::ComponentLabel(*this) + ": no popup template to show combat text with");
    return;
  }
  // CombatText checks the template itself and keeps its current one when this one does not fit.
  world()->Subsystem<CombatText>().SetPopupTemplate(popup_.object);
}

}  // namespace agents
