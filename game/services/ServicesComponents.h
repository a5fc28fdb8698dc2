#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/services/ for scene files.
void RegisterServicesComponents(engine::ComponentRegistry& registry);

}  // namespace game
