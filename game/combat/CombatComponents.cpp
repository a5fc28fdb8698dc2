#include "game/combat/CombatComponents.h"

#include "engine/scenes/ComponentRegistry.h"
#include "game/combat/Block.h"
#include "game/combat/DamageAISystem.h"
#include "game/combat/Enemy.h"
#include "game/combat/FloatingText.h"
#include "game/combat/GameAgent.h"
#include "game/combat/SoldierBrain.h"
#include "game/combat/SoldierFire.h"

namespace game {

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
  // Enemy fighting variants.
  registry.Register<SoldierBrain>();
  registry.Register<SoldierFire>();
  // Damage to enemies.
  registry.Register<GameAgent>();
  registry.Register<DamageAISystem>();
  registry.Register<Enemy>();
  registry.Register<Block>();
  registry.Register<FloatingText>();
}

}  // namespace game
