#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace engine {

// A directional light shines along its object's forward axis from infinitely far away (the sun);
// a point light shines from its object's position, fading out at its range.
enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
  static constexpr std::array<std::pair<std::string_view, LightType>, 2> kValues{{
      {"Directional", LightType::Directional},
      {"Point", LightType::Point},
  }};
};

}  // namespace engine
