#pragma once

namespace engine {
class ComponentRegistry;
}

namespace agents {

// Registers the agent package's components (Agent, CombatTextPopup) for scene files.
void RegisterAgentComponents(engine::ComponentRegistry& registry);

}  // namespace agents
