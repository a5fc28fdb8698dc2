/*
 * Enters the component types of the player's rules in the registry passed in, one call per type,
 * and keeps no state.
 */
#include "game/player/PlayerComponents.h"

#include "game/player/EnemyHighlight.h"
#include "game/player/SoldierBodyPart.h"
#include "game/player/SoldierCamera.h"
#include "game/player/SoldierController.h"
#include "game/player/SoldierCrosshair.h"
#include "game/player/SoldierGrenade.h"
#include "game/player/SoldierGun.h"
#include "game/player/SoldierHealth.h"
#include "game/player/SoldierInput.h"
#include "game/player/SoldierMotor.h"
#include "game/player/SoldierMovement.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  // The framework bases have no line here: SoldierBodyPart, SoldierController and SoldierCrosshair
  // call their base's Describe from their own.
  registry.Register<SoldierMotor>();
  registry.Register<SoldierHealth>();
  registry.Register<SoldierBodyPart>();
  registry.Register<SoldierMovement>();
  registry.Register<SoldierInput>();
  registry.Register<SoldierController>();
  registry.Register<SoldierCrosshair>();
  registry.Register<SoldierCamera>();
  registry.Register<SoldierGun>();
  registry.Register<SoldierGrenade>();
  // Sits on enemies, but SoldierCrosshair is what switches it.
  registry.Register<EnemyHighlight>();
}

}  // namespace game
