#include "engine/physics/bullet/RigidbodyBody.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderBody.h"

namespace engine {
namespace {

// Tells our collision objects apart in Bullet's user index (see ColliderBody).
constexpr int kRigidbodyTag = 2;

// A little angular damping, so that a tumbling body settles instead of spinning on.
constexpr float kAngularDamping = 0.05f;

}  // namespace

RigidbodyBody::RigidbodyBody(Rigidbody& owner, const ObjectPose& pose)
    : owner_(owner), body_(btRigidBody::btRigidBodyConstructionInfo(owner.mass(), nullptr, &compound_)), pose_(pose) {
  body_.setUserPointer(this);
  body_.setUserIndex(kRigidbodyTag);
  // Bodies never sleep: one resting on a collider that moves or goes away must fall at once, and
  // the game has few of them.
  body_.forceActivationState(DISABLE_DEACTIVATION);
  body_.setDamping(0, kAngularDamping);
  // Both transforms, so that a kinematic body does not start with the velocity of a jump from the
  // origin to here.
  const btTransform placed = ToBullet(pose.position, pose.rotation);
  body_.setWorldTransform(placed);
  body_.setInterpolationWorldTransform(placed);
  body_.setLinearVelocity(ToBullet(owner.velocity_));
}

RigidbodyBody* RigidbodyBody::Of(const btCollisionObject& object) {
  return object.getUserIndex() == kRigidbodyTag ? static_cast<RigidbodyBody*>(object.getUserPointer()) : nullptr;
}

void RigidbodyBody::Attach(ColliderBody& collider) {
  btTransform local;
  local.setIdentity();
  local.setOrigin(ToBullet(collider.shape().center));
  compound_.addChildShape(local, &collider.bulletShape());
  colliders_.push_back(&collider);
  collider.SetRigidbody(this);
  UpdateMass();
}

void RigidbodyBody::Detach(ColliderBody& collider) {
  const auto found = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (found == colliders_.end()) return;
  const auto index = static_cast<int>(found - colliders_.begin());
  // The compound moves its last child into the gap; the list follows it.
  compound_.removeChildShapeByIndex(index);
  compound_.recalculateLocalAabb();
  *found = colliders_.back();
  colliders_.pop_back();
  collider.SetRigidbody(nullptr);
  UpdateMass();
}

void RigidbodyBody::Configure(const btVector3& worldGravity) {
  // Mass first: Bullet turns the gravity acceleration into a force with the mass it has then.
  UpdateMass();
  if (owner_.useGravity()) {
    body_.setFlags(body_.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_.setGravity(worldGravity);
  } else {
    body_.setFlags(body_.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_.setGravity(btVector3(0, 0, 0));
  }
}

void RigidbodyBody::UpdateMass() {
  if (owner_.isKinematic()) {
    body_.setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks a body without mass static; a kinematic one must stay apart from those, or it
    // would get no velocity from its moves.
    body_.setCollisionFlags((body_.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                            ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    compound_.calculateLocalInertia(owner_.mass(), inertia);
    body_.setMassProps(owner_.mass(), inertia);
    body_.setCollisionFlags(body_.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  body_.updateInertiaTensor();
}

void RigidbodyBody::Place(const ObjectPose& pose) {
  pose_ = pose;
  const btTransform placed = ToBullet(pose.position, pose.rotation);
  body_.setWorldTransform(placed);
  if (!owner_.isKinematic()) body_.setInterpolationWorldTransform(placed);
}

}  // namespace engine
