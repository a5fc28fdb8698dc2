#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace framework {

// A low obstacle that a character found in front of it and can climb or vault over.
struct ClimbTarget {
  engine::Handle<engine::GameObject> obstacle;
  // Level, of length 1, from the character towards the obstacle.
  engine::Vector3 direction;
  // Where the character's origin ends up: on the far side, at the height it started from.
  engine::Vector3 landing;
};

}  // namespace framework
