#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/look/ for scene files.
void RegisterLookComponents(engine::ComponentRegistry& registry);

}  // namespace game
