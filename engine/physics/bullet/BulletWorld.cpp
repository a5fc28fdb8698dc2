/*
 * Assembles Bullet's world from its member parts and installs the pair filter before any object is
 * added.
 */
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

BulletWorld::BulletWorld()
    : dispatcher_(&configuration_), dynamics_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  dynamics_.setForceUpdateAllAabbs(false);
}

}  // namespace engine
