#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/progress/ for scene files.
void RegisterProgressComponents(engine::ComponentRegistry& registry);

}  // namespace game
