/*
 * Keeps `BossFlee` in step with the current agent, so an earlier flee does not carry over.
 */
#include "game/combat/GameAgent.h"

#include "game/progress/GameManager.h"

namespace game {

void GameAgent::OnAgentInitialized() { GameManager::Instance().BossFlee = false; }

void GameAgent::OnFleeDecided() { GameManager::Instance().BossFlee = true; }

}  // namespace game
