#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Makes the player's and the enemy soldiers' rules known to scene files: the game's kinds of the
// framework's character components.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
