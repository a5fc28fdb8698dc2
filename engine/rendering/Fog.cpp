/*
 * Registers the fog's fields by name, with 0 as the minimum given for density.
 */
#include "engine/rendering/Fog.h"

#include "engine/scenes/FieldWriters.h"

namespace engine {

void Fog::Describe(ComponentType::Builder& type) {
  type.Field<&Fog::density_>("density").Min(0)
      .Field<&Fog::SetColor>("color")
      .Field<&Fog::SetEnabled>("enabled");
}

}  // namespace engine
