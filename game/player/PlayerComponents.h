#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// The scene types of the player's and the enemy soldiers' rules.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
