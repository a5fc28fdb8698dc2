#pragma once

#include <optional>

namespace game {

// The three measures a mission's reward is paid for.
enum class BonusMeasure { Time, HeadShots, Kills };

// What one measure's range pays: energy and coins, and the bonus score of the failure summary.
struct BonusTier {
  int energy = 0;
  int coins = 0;
  int bonusScore = 0;
};

// The tier that `value` of `measure` falls into (whole minutes of mission time, head-shot kills
// or kills), or none for a negative value, which falls into no range.
std::optional<BonusTier> BonusTierOf(BonusMeasure measure, int value);

}  // namespace game
