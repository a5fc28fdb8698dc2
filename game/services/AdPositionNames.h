/*
 * Ties seven position names to the SDK's enumerators, so that a scene field such as
 * adPosition_Admob can be written by name.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"
#include "sdk/ads/AdPosition.h"

namespace engine {

// Banner positions as scene files name them.
template <>
struct EnumNames<sdk::AdPosition> {
  // The count is part of the type: an eighth pair does not compile until it is raised.
  static constexpr std::array<std::pair<std::string_view, sdk::AdPosition>, 7> kValues{{
      {"Top", sdk::AdPosition::Top},
      {"Bottom", sdk::AdPosition::Bottom},
      {"TopLeft", sdk::AdPosition::TopLeft},
      {"TopRight", sdk::AdPosition::TopRight},
      {"BottomLeft", sdk::AdPosition::BottomLeft},
      {"BottomRight", sdk::AdPosition::BottomRight},
      {"Center", sdk::AdPosition::Center},
  }};
};

}  // namespace engine
