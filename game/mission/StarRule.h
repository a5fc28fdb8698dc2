#pragma once

namespace game {

// The player's health as a percentage of the maximum, in single precision as the star rule
// compares it. A maximum of 0 or less gives 0 %: the quotient would be infinite or undefined.
float HealthPercent(float currentHealth, float maxHealth);

// The second star of a won level: finished within 0 to 4 whole minutes.
bool SecondStarLit(int minutes);

// The third star of a won level: enough health left for the level, from 40 % at index 0 to 80 %
// at index 4. A level index outside 0 to 4 has no third star.
bool ThirdStarLit(int levelIndex, float healthPercent);

}  // namespace game
