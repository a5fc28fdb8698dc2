/*
 * Decides a won level's second and third stars from plain numbers, without touching any game
 * state.
 */
#include "game/mission/StarRule.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

constexpr int kSecondStarMinutes = 5;
// The health needed for the third star, by level index.
constexpr std::array<float, 5> kThirdStarHealth = {40, 50, 60, 70, 80};

}  // namespace

float HealthPercent(float currentHealth, float maxHealth) {
  // Written as a negation so that a NaN maximum also gives 0.
  if (!(maxHealth > 0)) return 0;
  return 100 / maxHealth * currentHealth;
}

bool SecondStarLit(int minutes) { return minutes >= 0 && minutes < kSecondStarMinutes; }

bool ThirdStarLit(int levelIndex, float healthPercent) {
  // The negative test comes first, because the cast would turn -1 into a huge index.
  if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= kThirdStarHealth.size()) return false;
  return healthPercent >= kThirdStarHealth[static_cast<std::size_t>(levelIndex)];
}

}  // namespace game
