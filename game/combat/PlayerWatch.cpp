/*
 * Finds the player an enemy watches and answers two questions about what that player is doing.
 * Find needs an instance because it keeps its tag lookup; the two checks are static and need only
 * the object.
 */
#include "game/combat/PlayerWatch.h"

#include "engine/core/World.h"
#include "framework/CharacterMotor.h"
#include "framework/GrenadeState.h"
#include "game/player/SoldierMovement.h"

namespace game {

engine::GameObject* PlayerWatch::Find(engine::World& world, const engine::Handle<engine::GameObject>& set) {
  if (engine::GameObject* player = set.get()) return player;
  // Searched again on each call until an object turns up, or once the kept one is gone.
  if (!found_) found_ = world.FindWithTag("Player");
  return found_.get();
}

bool PlayerWatch::IsRunningToCover(const engine::GameObject& player) {
  const SoldierMovement* movement = player.GetComponent<SoldierMovement>();
  // A player without the component counts as not running.
  return movement && movement->MovingToCover;
}

bool PlayerWatch::IsHandlingGrenade(const engine::GameObject& player) {
  const framework::CharacterMotor* motor = player.GetComponent<framework::CharacterMotor>();
  return motor && motor->grenadeState() != framework::GrenadeState::None;
}

}  // namespace game
