/*
 * Hands the registry this package's three component types, each with a static Describe that names
 * its scene-file fields.
 */
#include "agents/AgentComponents.h"

#include "agents/Agent.h"
#include "agents/CombatTextPopup.h"
#include "agents/CombatTextStyle.h"
#include "engine/scenes/ComponentRegistry.h"

namespace agents {

void RegisterAgentComponents(engine::ComponentRegistry& registry) {
  registry.Register<Agent>();
  registry.Register<CombatTextPopup>();
  registry.Register<CombatTextStyle>();
}

}  // namespace agents
