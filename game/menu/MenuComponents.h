#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace game {

// Registers the components of game/menu/ for scene files.
void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace game
