/*
 * Registers the fill settings by name; an origin that does not fit the method is stored as given.
 */
#include "engine/rendering/ImageFill.h"

#include "engine/scenes/FieldWriters.h"

namespace engine {

void ImageFill::Describe(ComponentType::Builder& type) {
  type.Field<&ImageFill::SetFillMethod>("fillMethod")
      .Field<&ImageFill::SetFillOrigin>("fillOrigin")
      .Field<&ImageFill::SetFillClockwise>("fillClockwise");
}

}  // namespace engine
