#pragma once

#include "agents/Agent.h"

namespace game {

// The game's rules on an enemy agent (the boss): a new agent clears the progress object's
// `BossFlee`, and the agent that decides to flee sets it, which the mission controller turns into
// the boss's escape.
class GameAgent : public agents::Agent {
 protected:
  void OnAgentInitialized() override;
  void OnFleeDecided() override;
};

}  // namespace game
