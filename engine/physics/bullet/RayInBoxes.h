#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <utility>

namespace engine {

// A little beyond the reach: a box that begins exactly where the ray ends still counts, and the
// exact test makes the final cut anyway.
inline float BoxReach(float reach) { return std::min(reach * (1 + 1e-5f) + 1e-3f, float(BT_LARGE_FLOAT)); }

// A ray (a unit direction) with what the box tests need of it precomputed.
struct RayInBoxes {
  RayInBoxes(const btVector3& from, const btVector3& unit) : origin(from), direction(unit) {
    for (int axis = 0; axis < 3; ++axis) {
      const float step = unit[axis];
      inverse[axis] = step == 0 ? BT_LARGE_FLOAT : 1 / step;
    }
  }
  // Whether the ray meets the box before `reach`, and where it enters it.
  bool Enters(const btDbvtVolume& box, float reach, float& entry) const {
    float near = 0;
    float far = reach;
    for (int axis = 0; axis < 3; ++axis) {
      float first = (box.Mins()[axis] - origin[axis]) * inverse[axis];
      float second = (box.Maxs()[axis] - origin[axis]) * inverse[axis];
      if (first > second) std::swap(first, second);
      near = std::max(near, first);
      far = std::min(far, second);
      if (near > far) return false;
    }
    entry = near;
    return true;
  }

  btVector3 origin;
  btVector3 direction;
  btVector3 inverse;
};

}  // namespace engine
