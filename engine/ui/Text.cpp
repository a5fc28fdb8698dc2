/*
 * Connects a text widget to its scene fields and checks the font size, the one field here with a
 * range.
 */
#include "engine/ui/Text.h"

#include "engine/scenes/FieldWriters.h"

#include "engine/platform/ValueCheck.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void Text::Describe(ComponentType::Builder& type) {
  type.Field<&Text::SetText>("text").Field<&Text::SetColor>("color").Field<&Text::SetFontSize>("fontSize");
}


void Text::SetFontSize(int size) {
  // A refused size leaves the previous one in place.
  if (size < 1) {
    check::Refuse(ComponentLabel(*this) + ": font size", size, "1 or more");
    return;
  }
  fontSize_ = size;
}

}  // namespace engine
