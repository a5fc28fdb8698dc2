/*
 * Makes the mission component types known to the registry passed in, one call per type, so a new
 * component here needs its own line.
 */
#include "game/mission/MissionComponents.h"

#include "game/mission/BossOutcome.h"
#include "game/mission/GamePlayHandler.h"
#include "game/mission/GetStats.h"
#include "game/mission/MissionNavigation.h"
#include "game/mission/MissionResult.h"

namespace game {

void RegisterMissionComponents(engine::ComponentRegistry& registry) {
  registry.Register<GamePlayHandler>();
  registry.Register<GetStats>();
  registry.Register<MissionResult>();
  registry.Register<MissionNavigation>();
  registry.Register<BossOutcome>();
}

}  // namespace game
