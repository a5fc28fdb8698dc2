#include "engine/rendering/Light.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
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
  if (!(intensity >= 0 && std::isfinite(intensity))) {
    log::Error(ComponentLabel(*this) + ": intensity " + std::to_string(intensity) +
               " refused: it must be finite and not negative");
    return;
  }
  intensity_ = intensity;
}

void Light::SetRange(float range) {
  if (!(range > 0 && std::isfinite(range))) {
    log::Error(ComponentLabel(*this) + ": range " + std::to_string(range) + " refused: it must be finite and positive");
    return;
  }
  range_ = range;
}

}  // namespace engine
