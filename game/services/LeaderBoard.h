#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// The play-service buttons. Only the sign-in query and the sign-out do something; the
// leaderboard and achievement operations are kept for the buttons and do nothing.
class LeaderBoard : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  void OnShowLeaderBoardUI() {}
  void OnShowAchievementsUI() {}
  // Operations answer by name with one argument at most, so no button binds these three.
  void OnAddScoreToLeaderBorad(const std::string& /*leaderboardId*/, int /*score*/) {}
  void AchivementProgress(const std::string& /*achievementId*/, float /*progress*/) {}
  void AchivementIncrement(const std::string& /*achievementId*/, int /*increment*/) {}

  // Whether the social service reports its local user signed in.
  bool IsLogin();
  // Records the sign-out ("wasUserLogin" = 0) and flushes the store to disk at once.
  void OnLogOut();
};

}  // namespace game
