#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Makes the small interface behaviours known to scene files.
void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace game
