#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/scenes/ for scene files.
void RegisterScenesComponents(engine::ComponentRegistry& registry);

}  // namespace game
