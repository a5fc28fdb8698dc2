#include "game/player/PlayerComponents.h"

#include "game/player/SoldierBodyPart.h"
#include "game/player/SoldierHealth.h"
#include "game/player/SoldierMotor.h"
#include "game/player/SoldierMovement.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  registry.Register<SoldierMotor>();
  registry.Register<SoldierHealth>();
  registry.Register<SoldierBodyPart>();
  registry.Register<SoldierMovement>();
}

}  // namespace game
