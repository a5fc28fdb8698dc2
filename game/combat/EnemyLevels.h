/*
 * Numbers the wave spawner's lists and, through EnumNames, pairs each value with its text for the
 * engine.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace game {

// The wave spawner's six enemy lists; each name says the mix of enemies a scene puts in it.
enum class EnemyLevels {
  Trencher = 0,
  TrencherGernade = 1,
  TrencherGernadeSniper = 2,
  StaticShooterWithTrencherGernade = 3,
  ShooterFreeAttackerWithCoverGernadeSniper = 4,
  StaticShooterCointainerWithAll = 5,
};

// Sizes the name table below, so it has to grow with the enum: a seventh row would not compile
// while this is 6.
inline constexpr int kEnemyLevelCount = 6;

}  // namespace game

template <>
struct engine::EnumNames<game::EnemyLevels> {
  // A row left out would still compile, leaving an empty name paired with value 0, Trencher.
  static constexpr std::array<std::pair<std::string_view, game::EnemyLevels>, game::kEnemyLevelCount> kValues{{
      {"Trencher", game::EnemyLevels::Trencher},
      {"TrencherGernade", game::EnemyLevels::TrencherGernade},
      {"TrencherGernadeSniper", game::EnemyLevels::TrencherGernadeSniper},
      {"StaticShooterWithTrencherGernade", game::EnemyLevels::StaticShooterWithTrencherGernade},
      {"ShooterFreeAttackerWithCoverGernadeSniper", game::EnemyLevels::ShooterFreeAttackerWithCoverGernadeSniper},
      {"StaticShooterCointainerWithAll", game::EnemyLevels::StaticShooterCointainerWithAll},
  }};
};
