#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <vector>

#include "engine/physics/ObjectPose.h"

namespace engine {

class ColliderBody;
class Rigidbody;

// A Rigidbody while it is in a physics world: a Bullet body whose compound shape holds the shapes
// of the solid colliders on the same object, each at its center.
class RigidbodyBody {
 public:
  RigidbodyBody(Rigidbody& owner, const ObjectPose& pose);
  RigidbodyBody(const RigidbodyBody&) = delete;
  RigidbodyBody& operator=(const RigidbodyBody&) = delete;

  // The body that `object` stands for, or null when it stands for something else.
  static RigidbodyBody* Of(const btCollisionObject& object);

  Rigidbody& owner() const { return owner_; }
  btRigidBody& body() { return body_; }
  // The object pose the body was last placed at or wrote back.
  const ObjectPose& pose() const { return pose_; }
  void SetPose(const ObjectPose& pose) { pose_ = pose; }
  const std::vector<ColliderBody*>& colliders() const { return colliders_; }

  void Attach(ColliderBody& collider);
  void Detach(ColliderBody& collider);
  // Takes over mass, kinematic and gravity settings from the owner. Bullet sorts bodies into static
  // and moving ones when they are added, so the body must be out of the world when kinematic
  // changes.
  void Configure(const btVector3& worldGravity);
  // Moves the body to `pose`: a kinematic body gets the velocity of that move at the next step, a
  // dynamic one is carried there as it is.
  void Place(const ObjectPose& pose);

  // Index in the physics world's list of bodies.
  std::size_t slot = 0;
  // A pose that is not finite has been reported (once until the pose is fine again).
  bool badPoseReported = false;

 private:
  void UpdateMass();

  Rigidbody& owner_;
  btCompoundShape compound_;
  // Declared after the compound, which it uses, so that it goes first.
  btRigidBody body_;
  std::vector<ColliderBody*> colliders_;
  ObjectPose pose_;
};

}  // namespace engine
