#include "game/mission/BonusTiers.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

struct Range {
  int from;
  int energy;
  int bonusScore;
  // Indexed by BonusMeasure: the coins differ per measure, energy and bonus score do not.
  std::array<int, 3> coins;
};

// Highest range first; a value belongs to the first range it reaches.
constexpr std::array<Range, 5> kRanges = {{
    {30, 5, 2500, {500, 550, 480}},
    {20, 4, 2000, {400, 450, 380}},
    {10, 3, 1500, {300, 350, 280}},
    {5, 2, 1000, {200, 250, 180}},
    {0, 1, 500, {100, 150, 80}},
}};

}  // namespace

std::optional<BonusTier> BonusTierOf(BonusMeasure measure, int value) {
  for (const Range& range : kRanges) {
    if (value >= range.from) {
      return BonusTier{range.energy, range.coins[static_cast<std::size_t>(measure)], range.bonusScore};
    }
  }
  return std::nullopt;
}

}  // namespace game
