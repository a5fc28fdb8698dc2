#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Where an object stands in the world: position, rotation and lossy scale, computed in one walk
// up its parents (Transform's own accessors walk the chain again for each value they return).
struct ObjectPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();

  // The same values as transform.position(), rotation() and lossyScale().
  static ObjectPose Of(const Transform& transform);

  bool IsFinite() const;
  bool operator==(const ObjectPose&) const = default;
};

}  // namespace engine
