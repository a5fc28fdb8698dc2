#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Makes the combat folder's component types known to scene files.
void RegisterCombatComponents(engine::ComponentRegistry& registry);

}  // namespace game
