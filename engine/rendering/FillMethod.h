#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace engine {

// How an Image shows the fraction fillAmount of itself: a strip growing across it, one growing
// up or down it, or a sector sweeping round its centre (a cooldown or a timer ring).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts (see ImageFill).
enum class FillOrigin { Left, Right, Bottom, Top };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<std::string_view, FillMethod>, 3> kValues{{
      {"Horizontal", FillMethod::Horizontal},
      {"Vertical", FillMethod::Vertical},
      {"Radial360", FillMethod::Radial360},
  }};
};

template <>
struct EnumNames<FillOrigin> {
  static constexpr std::array<std::pair<std::string_view, FillOrigin>, 4> kValues{{
      {"Left", FillOrigin::Left},
      {"Right", FillOrigin::Right},
      {"Bottom", FillOrigin::Bottom},
      {"Top", FillOrigin::Top},
  }};
};

}  // namespace engine
