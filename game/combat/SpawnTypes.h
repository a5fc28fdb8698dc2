#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace game {

// How a wave spawner fills its scene.
enum class SpawnTypes {
  // Keeps `totalEnemy` enemies alive: every death is replaced.
  Normal = 0,
  // Places `totalEnemy` enemies in all, then stops.
  Once = 1,
  // Waves of `totalEnemy` enemies, a new one when the last is dead, with escalating enemy levels.
  Wave = 2,
  // A new wave of `totalEnemy` enemies every `waveTimer` seconds, `totalWaves` waves in all.
  TimedWave = 3,
};

}  // namespace game

template <>
struct engine::EnumNames<game::SpawnTypes> {
  static constexpr std::array<std::pair<std::string_view, game::SpawnTypes>, 4> kValues{{
      {"Normal", game::SpawnTypes::Normal},
      {"Once", game::SpawnTypes::Once},
      {"Wave", game::SpawnTypes::Wave},
      {"TimedWave", game::SpawnTypes::TimedWave},
  }};
};
