/*
 * Polls the agent on its own object each frame and sends the mission one message, `bossDied` or
 * `bossEscaped`, after which `reported_` stops the polling.
 */
#include "game/mission/BossOutcome.h"

#include <string>

#include "agents/Agent.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/mission/GamePlayHandler.h"

namespace game {

void BossOutcome::Describe(engine::ComponentType::Builder&) {}

void BossOutcome::Update() {
  if (reported_) return;
  const agents::Agent* boss = gameObject().GetComponent<agents::Agent>();
  if (!boss) {
    if (!agentMissingLogged_) {
      engine::log::Error("BossOutcome on \"" + gameObject().name() + "\": no agent whose end to report");
      agentMissingLogged_ = true;
    }
    return;
  }
  // Death is tested first, so a boss that is no longer alive counts as dead whatever its state
  // says.
  if (!boss->alive()) {
    Report("bossDied");
  } else if (boss->state() == agents::AgentState::Fleeing) {
    Report("bossEscaped");
  }
}

void BossOutcome::Report(const char* operation) {
  GamePlayHandler* mission = GamePlayHandler::INStance.get();
  // Without a mission (a showroom boss) there is nothing to end.
  if (!mission) return;
  // Set only once a mission was found, so until then the next frame tries again.
  reported_ = true;
  mission->gameObject().SendMessage(operation);
}

}  // namespace game
