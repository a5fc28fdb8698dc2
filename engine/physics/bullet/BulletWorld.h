#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <vector>

#include "engine/physics/bullet/GriddedBroadphase.h"
#include "engine/physics/bullet/PairFilter.h"

namespace engine {

// A box of the broad phase's tree still to look into, and where a ray enters it.
struct RayStep {
  const btDbvtNode* node;
  float entry;
};

// Bullet's collision and dynamics world with the parts it is made of, set up for our use:
// bounding boxes of colliders that do not move are left alone between our updates, only pairs
// where something can respond are kept (see PairFilter), and rays find what moves on a grid
// (see GriddedBroadphase).
class BulletWorld {
 public:
  BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& dynamics() { return dynamics_; }
  GriddedBroadphase& broadphase() { return broadphase_; }
  btCollisionDispatcher& dispatcher() { return dispatcher_; }
  // Kept between queries, so that walking the bounding-box tree allocates nothing.
  btNodeStack& queryStack() { return queryStack_; }
  std::vector<RayStep>& rayStack() { return rayStack_; }

 private:
  // First, so that it outlives the pair cache that calls it.
  PairFilter filter_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  GriddedBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_;
  btNodeStack queryStack_;
  std::vector<RayStep> rayStack_;
};

}  // namespace engine
