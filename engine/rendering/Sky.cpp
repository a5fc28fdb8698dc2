/*
 * Ties a sky's field names to the setters that take their values, the inherited enabled switch
 * included.
 */
#include "engine/rendering/Sky.h"

#include "engine/scenes/FieldWriters.h"

namespace engine {

void Sky::Describe(ComponentType::Builder& type) {
  type.Field<&Sky::SetHorizonColor>("horizonColor")
      .Field<&Sky::SetZenithColor>("zenithColor")
      .Field<&Sky::SetEnabled>("enabled");
}

}  // namespace engine
