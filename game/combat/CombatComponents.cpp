#include "game/combat/CombatComponents.h"

#include "game/combat/DestroyDumpEnemy.h"
#include "game/combat/explodeDrum.h"
#include "game/combat/onController.h"

namespace game {

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
  // Hazards and zones of the mission scenes.
  registry.Register<explodeDrum>();
  registry.Register<DestroyDumpEnemy>();
  registry.Register<onController>();
}

}  // namespace game
