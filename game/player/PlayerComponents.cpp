#include "game/player/PlayerComponents.h"

#include "game/player/SoldierMovement.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) { registry.Register<SoldierMovement>(); }

}  // namespace game
