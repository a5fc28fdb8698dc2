#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/bullet/MovingGrid.h"

namespace engine {

// Bullet's broad phase of two trees (moving and resting proxies), keeping a MovingGrid of the
// moving tree for rays. Every change to that tree goes through one of these calls.
class GriddedBroadphase final : public btDbvtBroadphase {
 public:
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  // Bullet's pass over the pairs once a step, which also moves proxies that stood still to the
  // resting tree.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

  MovingGrid& movingGrid() { return grid_; }

 private:
  MovingGrid grid_;
};

}  // namespace engine
