/*
 * Ties the style's field names to its setters; a field nobody sets keeps its member default, so
 * the handle stays hidden.
 */
#include "engine/rendering/SliderStyle.h"

#include "engine/scenes/FieldWriters.h"

namespace engine {

void SliderStyle::Describe(ComponentType::Builder& type) {
  type.Field<&SliderStyle::SetBackgroundColor>("backgroundColor")
      .Field<&SliderStyle::SetFillColor>("fillColor")
      .Field<&SliderStyle::SetHandleColor>("handleColor")
      .Field<&SliderStyle::SetShowHandle>("showHandle");
}

}  // namespace engine
