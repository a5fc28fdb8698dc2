#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// The component types of the combat folder, so that scene files can name them.
void RegisterCombatComponents(engine::ComponentRegistry& registry);

}  // namespace game
