#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// The component types of the spawners, enemy variants, damage, hazards and the bullet camera.
void RegisterCombatComponents(engine::ComponentRegistry& registry);

}  // namespace game
