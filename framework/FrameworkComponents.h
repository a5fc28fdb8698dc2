#pragma once

#include "engine/scenes/ComponentRegistry.h"

namespace framework {

// Registers the framework's components for scene files.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace framework
