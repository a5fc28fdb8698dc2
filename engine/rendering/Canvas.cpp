/*
 * Registers a canvas's fields by name and guards the reference resolution, which CanvasLayout
 * divides the screen size by.
 */
#include "engine/rendering/Canvas.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/platform/ValueCheck.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void Canvas::Describe(ComponentType::Builder& type) {
  type.Field<&Canvas::SetReferenceResolution>("referenceResolution")
      .Field<&Canvas::SetSortingOrder>("sortingOrder")
      .Field<&Canvas::SetEnabled>("enabled");
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
  const auto positive = [](float value) { return std::isfinite(value) && value > 0; };
  // One bad axis refuses the pair, so {1920, 0} leaves the previous resolution in place, x
  // included.
  if (!(positive(resolution.x) && positive(resolution.y))) {
    check::Refuse(ComponentLabel(*this) + ": reference resolution", {resolution.x, resolution.y},
                  "finite and positive");
    return;
  }
  referenceResolution_ = resolution;
}

}  // namespace engine
