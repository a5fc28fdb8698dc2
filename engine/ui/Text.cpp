#include "engine/ui/Text.h"

#include "engine/scenes/FieldWriters.h"

#include "engine/platform/Log.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void Text::Describe(ComponentType::Builder& type) {
  type.Field<&Text::SetText>("text").Field<&Text::SetColor>("color").Field<&Text::SetFontSize>("fontSize");
}


void Text::SetFontSize(int size) {
  if (size < 1) {
    log::Error(ComponentLabel(*this) + ": font size " + std::to_string(size) + " refused: it must be 1 or more");
    return;
  }
  fontSize_ = size;
}

}  // namespace engine
