#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace game {

// Where DamageAISystem's ray starts: the view's centre, or the third-person player's body.
enum class PlayerType : int { FirstPerson = 0, _3rdPerson = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::PlayerType> {
  static constexpr std::array<std::pair<std::string_view, game::PlayerType>, 2> kValues{{
      {"FirstPerson", game::PlayerType::FirstPerson},
      {"_3rdPerson", game::PlayerType::_3rdPerson},
  }};
};
