#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Decides which pairs of overlapping bounding boxes Bullet's dynamics world keeps working on: only
// those where something can move in response. Triggers are tested on their own after each step,
// and a body never collides with the colliders of its own object's subtree.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
