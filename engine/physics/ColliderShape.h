#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The solid a collider stands for, in its object's frame with the object's scale already applied:
// a box, a sphere, or a capsule along one of the object's axes. The physics world builds its
// shapes from it, and the queries test against it.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  // From the object's origin, along the object's rotated axes.
  Vector3 center;
  // Box only.
  Vector3 halfExtents;
  // Sphere and capsule.
  float radius = 0;
  // Capsule only: from the center to the center of each end sphere (0 makes it a sphere).
  float halfLength = 0;
  // Capsule only: 0, 1 or 2 for the object's x, y or z axis.
  int axis = 1;
};

}  // namespace engine
