/*
 * Registers a light's fields by name and checks intensity and range; a refused value leaves the
 * previous one in place.
 */
#include "engine/rendering/Light.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/platform/ValueCheck.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void Light::Describe(ComponentType::Builder& type) {
  type.Field<&Light::SetLightType>("lightType")
      .Field<&Light::SetColor>("color")
      .Field<&Light::SetIntensity>("intensity")
      .Field<&Light::SetRange>("range")
      .Field<&Light::SetEnabled>("enabled");
}

void Light::SetIntensity(float intensity) {
  // The negated form also refuses NaN, which fails the comparison. An intensity of 0 passes.
  if (!(intensity >= 0 && std::isfinite(intensity))) {
    check::Refuse(ComponentLabel(*this) + ": intensity", intensity, "finite and not negative");
    return;
  }
  intensity_ = intensity;
}

void Light::SetRange(float range) {
  // Unlike an intensity, a range of 0 is refused.
  if (!(range > 0 && std::isfinite(range))) {
    check::Refuse(ComponentLabel(*this) + ": range", range, "finite and positive");
    return;
  }
  range_ = range;
}

}  // namespace engine
