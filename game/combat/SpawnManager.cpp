/*
 * Registers the four enemy lists under their scene-file names; a string changed here no longer
 * matches scenes that use the old one.
 */
#include "game/combat/SpawnManager.h"

#include "engine/scenes/FieldWriters.h"

namespace game {

void SpawnManager::Describe(engine::ComponentType::Builder& type) {
  type.Field<&SpawnManager::SitShooterSimple>("SitShooterSimple")
      .Field<&SpawnManager::SitShooterGernades>("SitShooterGernades")
      .Field<&SpawnManager::FreeAttacker>("FreeAttacker")
      .Field<&SpawnManager::StaticStandCointainer>("StaticStandCointainer");
}

}  // namespace game
