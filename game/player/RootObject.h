#pragma once

#include "engine/core/GameObject.h"

namespace game {

// The top of the object tree that `object` belongs to: a character is its root, whichever of its
// parts a ray or a blast met.
inline engine::GameObject& RootObject(engine::GameObject& object) {
  engine::GameObject* at = &object;
  while (at->parent()) at = at->parent();
  return *at;
}

}  // namespace game
