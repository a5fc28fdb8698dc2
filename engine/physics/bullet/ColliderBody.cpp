#include "engine/physics/bullet/ColliderBody.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/RigidbodyBody.h"

namespace engine {
namespace {

// Tells our collision objects apart in Bullet's user index (see RigidbodyBody).
constexpr int kColliderTag = 1;

// Bullet's narrow phase needs some extent; a flattened collider keeps this much.
constexpr float kThinnest = 1e-4f;

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half(std::max(shape.halfExtents.x, kThinnest), std::max(shape.halfExtents.y, kThinnest),
                           std::max(shape.halfExtents.z, kThinnest));
      return std::make_unique<btBoxShape>(half);
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.radius, kThinnest));
    case ColliderShape::Kind::Capsule: {
      // Bullet's capsule height is the distance between the centers of its end spheres.
      const float radius = std::max(shape.radius, kThinnest);
      const float between = 2 * shape.halfLength;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
      return std::make_unique<btCapsuleShape>(radius, between);
    }
  }
  return nullptr;
}

}  // namespace

ColliderBody::ColliderBody(Collider& collider, std::uint64_t serial, const ObjectPose& pose)
    : collider_(collider), serial_(serial) {
  object_.setUserPointer(this);
  object_.setUserIndex(kColliderTag);
  object_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // Asleep, so that Bullet leaves its bounding box alone each step: we update it when it moves.
  object_.forceActivationState(ISLAND_SLEEPING);
  Rebuild(pose);
}

ColliderBody* ColliderBody::Of(const btCollisionObject& object) {
  return object.getUserIndex() == kColliderTag ? static_cast<ColliderBody*>(object.getUserPointer()) : nullptr;
}

void ColliderBody::Place(const ObjectPose& pose) {
  pose_ = pose;
  object_.setWorldTransform(ToBullet(pose.position + pose.rotation * shape_.center, pose.rotation));
}

void ColliderBody::Rebuild(const ObjectPose& pose) {
  shape_ = collider_.ScaledShape(pose.scale);
  bulletShape_ = MakeBulletShape(shape_);
  object_.setCollisionShape(bulletShape_.get());
  Place(pose);
}

btTransform ColliderBody::WorldTransform() const {
  if (!rigidbody_) return object_.getWorldTransform();
  btTransform local;
  local.setIdentity();
  local.setOrigin(ToBullet(shape_.center));
  return rigidbody_->body().getWorldTransform() * local;
}

PlacedShape ColliderBody::Placed() const { return PlacedShape(shape_, rigidbody_ ? rigidbody_->pose() : pose_); }

}  // namespace engine
