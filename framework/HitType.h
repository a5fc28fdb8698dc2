/*
 * Lists the ways a hit can be delivered and pairs each with its text name for the engine's enum
 * lookup.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace framework {

// What delivered a hit.
enum class HitType { Bullet, Explosion, Melee };

}  // namespace framework

template <>
struct engine::EnumNames<framework::HitType> {
  // A new HitType needs a pair here and a larger array count.
  static constexpr std::array<std::pair<std::string_view, framework::HitType>, 3> kValues{{
      {"Bullet", framework::HitType::Bullet},
      {"Explosion", framework::HitType::Explosion},
      {"Melee", framework::HitType::Melee},
  }};
};
