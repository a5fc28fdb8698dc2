#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/mission/ for scene files.
void RegisterMissionComponents(engine::ComponentRegistry& registry);

}  // namespace game
