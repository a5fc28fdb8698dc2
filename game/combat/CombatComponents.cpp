#include "game/combat/CombatComponents.h"

#include "game/combat/AISpawn.h"
#include "game/combat/AiController.h"
#include "game/combat/Block.h"
#include "game/combat/CampaignSpawner.h"
#include "game/combat/CreateBullet.h"
#include "game/combat/DamageAISystem.h"
#include "game/combat/DestroyDumpEnemy.h"
#include "game/combat/Enemy.h"
#include "game/combat/FloatingText.h"
#include "game/combat/GameAgent.h"
#include "game/combat/SoldierBrain.h"
#include "game/combat/SoldierFire.h"
#include "game/combat/SpawnManager.h"
#include "game/combat/Spawner.h"
#include "game/combat/explodeDrum.h"
#include "game/combat/onController.h"

namespace game {

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
  // The spawners and the data their scenes carry.
  registry.Register<Spawner>();
  registry.Register<CampaignSpawner>();
  registry.Register<AiController>();
  registry.Register<SpawnManager>();
  registry.Register<AISpawn>();
  // Enemy fighting variants.
  registry.Register<SoldierBrain>();
  registry.Register<SoldierFire>();
  // Damage to enemies.
  registry.Register<GameAgent>();
  registry.Register<DamageAISystem>();
  registry.Register<Enemy>();
  registry.Register<Block>();
  registry.Register<FloatingText>();
  // The bullet camera of the last kill.
  registry.Register<CreateBullet>();
  // Hazards and zones of the mission scenes.
  registry.Register<explodeDrum>();
  registry.Register<DestroyDumpEnemy>();
  registry.Register<onController>();
}

}  // namespace game
