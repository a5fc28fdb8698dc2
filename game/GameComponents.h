#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers every component type of the game, so that scene files can name them.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
