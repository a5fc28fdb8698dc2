#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>
#include <memory>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ObjectPose.h"
#include "engine/physics/PlacedShape.h"

namespace engine {

class Collider;
class RigidbodyBody;

// A collider while it is in a physics world: its Bullet shape, and the collision object that
// stands for it on its own. A solid collider whose object has a simulated Rigidbody lends its
// shape to that body instead, and its own collision object stays out of the world.
class ColliderBody {
 public:
  ColliderBody(Collider& collider, std::uint64_t serial, const ObjectPose& pose);
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;

  // The body that `object` stands for, or null when it stands for something else.
  static ColliderBody* Of(const btCollisionObject& object);

  Collider& collider() const { return collider_; }
  // The collider's own serial (see Collider): tells colliders apart and orders trigger events.
  std::uint64_t serial() const { return serial_; }
  btCollisionShape& bulletShape() const { return *bulletShape_; }
  btCollisionObject& object() { return object_; }
  const ColliderShape& shape() const { return shape_; }
  // Where the own collision object was last placed.
  const ObjectPose& pose() const { return pose_; }

  RigidbodyBody* rigidbody() const { return rigidbody_; }
  void SetRigidbody(RigidbodyBody* rigidbody) { rigidbody_ = rigidbody; }

  // Places the own collision object at the collider's spot for the object pose `pose`.
  void Place(const ObjectPose& pose);
  // Builds the solid again for `pose` (its scale, or the collider's dimensions, changed). Neither
  // the own collision object nor a rigidbody may be using the shape meanwhile.
  void Rebuild(const ObjectPose& pose);
  // The solid where the world has it: at the own object's place, or riding on the rigidbody.
  PlacedShape Placed() const;
  // The same place as Bullet has it.
  btTransform WorldTransform() const;

  // Index in the physics world's list of colliders, and in its list of those standing on their own.
  std::size_t slot = 0;
  std::size_t watch = 0;
  // A pose that is not finite has been reported (once until the pose is fine again).
  bool badPoseReported = false;

 private:
  Collider& collider_;
  std::uint64_t serial_;
  ColliderShape shape_;
  std::unique_ptr<btCollisionShape> bulletShape_;
  // Declared after the shape, which it uses, so that it goes first.
  btCollisionObject object_;
  ObjectPose pose_;
  RigidbodyBody* rigidbody_ = nullptr;
};

}  // namespace engine
