/*
 * Answers the play-service buttons by name: the sign-in query goes to PlayServices, while signing
 * out only writes a stored flag.
 */
#include "game/services/LeaderBoard.h"

#include "engine/core/World.h"
#include "game/progress/Keys.h"
#include "game/services/PlayServices.h"

namespace game {

void LeaderBoard::Describe(engine::ComponentType::Builder& type) {
  type.Operation<&LeaderBoard::OnShowLeaderBoardUI>("OnShowLeaderBoardUI")
      .Operation<&LeaderBoard::OnShowAchievementsUI>("OnShowAchievementsUI")
      .Operation<&LeaderBoard::IsLogin>("IsLogin")
      .Operation<&LeaderBoard::OnLogOut>("OnLogOut");
}

// Asks PlayServices on each call; the flag that OnLogOut clears plays no part.
bool LeaderBoard::IsLogin() { return world()->Subsystem<PlayServices>().localUserSignedIn(); }

void LeaderBoard::OnLogOut() {
  world()->prefs().SetInt(keys::kWasUserLogin, 0);
  world()->prefs().Save();
}

}  // namespace game
