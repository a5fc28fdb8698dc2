#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class World;
}

namespace game {

// The player whose moves an enemy's fire waits for. The player set on the enemy wins; an enemy
// made from a template cannot name a scene object, so without one it watches the object tagged
// "Player", found once and kept while it lives.
class PlayerWatch {
 public:
  // The set player, else the one tagged "Player"; null when there is neither.
  engine::GameObject* Find(engine::World& world, const engine::Handle<engine::GameObject>& set);

  // Running between cover points (its SoldierMovement's MovingToCover).
  static bool IsRunningToCover(const engine::GameObject& player);
  // A grenade in hand, readied or on its way out of the hand.
  static bool IsHandlingGrenade(const engine::GameObject& player);

 private:
  engine::Handle<engine::GameObject> found_;
};

}  // namespace game
