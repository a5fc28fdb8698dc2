#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/settings/ for scene files.
void RegisterSettingsComponents(engine::ComponentRegistry& registry);

}  // namespace game
