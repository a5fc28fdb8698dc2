#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace framework {

// A sniper rifle scopes in; every other gun does not.
enum class WeaponType { Regular, Sniper };

}  // namespace framework

template <>
struct engine::EnumNames<framework::WeaponType> {
  static constexpr std::array<std::pair<std::string_view, framework::WeaponType>, 2> kValues{{
      {"Regular", framework::WeaponType::Regular},
      {"Sniper", framework::WeaponType::Sniper},
  }};
};
