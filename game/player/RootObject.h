#pragma once

#include "engine/core/GameObject.h"
#include "framework/CharacterMotor.h"

namespace game {

// The character that `object` is part of, whichever of its parts a ray or a blast met: the
// nearest object up the tree with a CharacterMotor. Levels keep characters under other objects
// (the player in the mission, enemies in their spawner), so the top of the tree is not the
// character; an object outside any character answers with the top of its tree.
inline engine::GameObject& RootObject(engine::GameObject& object) {
  engine::GameObject* at = &object;
  while (!at->GetComponent<framework::CharacterMotor>() && at->parent()) at = at->parent();
  if (at->GetComponent<framework::CharacterMotor>()) return *at;
  while (at->parent()) at = at->parent();
  return *at;
}

}  // namespace game
