#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace engine {

// The shapes a ShapeRenderer draws, each centred on its object.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::array<std::pair<std::string_view, PrimitiveShape>, 5> kValues{{
      {"Box", PrimitiveShape::Box},
      {"Sphere", PrimitiveShape::Sphere},
      {"Capsule", PrimitiveShape::Capsule},
      {"Cylinder", PrimitiveShape::Cylinder},
      {"Plane", PrimitiveShape::Plane},
  }};
};

}  // namespace engine
