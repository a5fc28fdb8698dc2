#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/combat/ for scene files.
void RegisterCombatComponents(engine::ComponentRegistry& registry);

}  // namespace game
