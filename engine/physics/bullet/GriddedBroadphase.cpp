#include "engine/physics/bullet/GriddedBroadphase.h"

namespace engine {

btBroadphaseProxy* GriddedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                           collisionFilterMask, dispatcher);
  // A new proxy starts in the moving tree.
  grid_.Place(*static_cast<btDbvtProxy*>(proxy));
  return proxy;
}

void GriddedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  grid_.Remove(*static_cast<btDbvtProxy*>(proxy));
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void GriddedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  // A proxy whose box is set is in the moving tree now, whichever tree it was in.
  grid_.Place(*static_cast<btDbvtProxy*>(proxy));
}

void GriddedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  grid_.Refit();
}

}  // namespace engine
