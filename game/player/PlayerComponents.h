#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the scene types of the player's rules (game/player/).
void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
