#pragma once

#include <string_view>

namespace game {

// The play-service identifiers of the game's achievements and leaderboard. The play-services
// console assigns them when the game is registered there; until then they are empty. No code
// reads them yet: the play-service buttons that would pass them do nothing.
struct GPGSIds {
  static constexpr std::string_view kAchievementClearChapter1 = "";
  static constexpr std::string_view kAchievement15HeadShots = "";
  static constexpr std::string_view kAchievementKill5Enemies = "";
  static constexpr std::string_view kAchievementThrow5Grenades = "";
  static constexpr std::string_view kAchievementUse5HealthKits = "";
  static constexpr std::string_view kLeaderboard = "";
};

}  // namespace game
