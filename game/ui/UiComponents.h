#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/ui/ for scene files: the small interface behaviours.
void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace game
