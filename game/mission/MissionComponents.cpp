#include "game/mission/MissionComponents.h"

#include "game/mission/GamePlayHandler.h"
#include "game/mission/GetStats.h"

namespace game {

void RegisterMissionComponents(engine::ComponentRegistry& registry) {
  registry.Register<GamePlayHandler>();
  registry.Register<GetStats>();
}

}  // namespace game
