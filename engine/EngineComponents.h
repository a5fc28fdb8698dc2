#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace engine {

// Registers the engine's own components (widgets, media, input, physics, rendering). It sits above
// every folder that defines a component, so that none of them needs to know the others.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
