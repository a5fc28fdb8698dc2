#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the combat folder's component types known to scene files.
void RegisterCombatComponents(engine::ComponentRegistry& registry);

}  // namespace game
