#include "game/combat/CombatComponents.h"

#include "game/combat/AISpawn.h"
#include "game/combat/AiController.h"
#include "game/combat/CampaignSpawner.h"
#include "game/combat/SpawnManager.h"
#include "game/combat/Spawner.h"

namespace game {

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
  // The spawners and the data their scenes carry.
  registry.Register<Spawner>();
  registry.Register<CampaignSpawner>();
  registry.Register<AiController>();
  registry.Register<SpawnManager>();
  registry.Register<AISpawn>();
}

}  // namespace game
