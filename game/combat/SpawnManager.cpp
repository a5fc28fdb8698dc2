#include "game/combat/SpawnManager.h"

#include "engine/core/CloneMap.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void SpawnManager::Describe(engine::ComponentType::Builder& type) {
  type.Field<&SpawnManager::SitShooterSimple>("SitShooterSimple")
      .Field<&SpawnManager::SitShooterGernades>("SitShooterGernades")
      .Field<&SpawnManager::FreeAttacker>("FreeAttacker")
      .Field<&SpawnManager::StaticStandCointainer>("StaticStandCointainer");
}

void SpawnManager::RemapReferences(const engine::CloneMap& copies) {
  for (auto* list : {&SitShooterSimple, &SitShooterGernades, &FreeAttacker, &StaticStandCointainer}) {
    for (auto& entry : *list) copies.Remap(entry);
  }
}

}  // namespace game
