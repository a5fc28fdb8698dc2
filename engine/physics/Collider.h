#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class ColliderBody;
class PhysicsWorld;
class Rigidbody;

// Base of the colliders: a solid that follows its object's position, rotation and scale and that
// the world's PhysicsWorld simulates and queries while the collider is enabled and its object
// active. A trigger collider takes no part in collisions; it reports the colliders that overlap it
// (see TriggerReceiver). A solid collider on an object with a Rigidbody moves with that body.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  static void Describe(ComponentType::Builder& type);

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  // The solid's center in the object's own frame (scaled with the object).
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);

  // The rigidbody that carries this collider: the nearest one on its object or an ancestor.
  Rigidbody* attachedRigidbody() const;

  // The solid when its object's world scale is `lossyScale`.
  virtual ColliderShape ScaledShape(Vector3 lossyScale) const = 0;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider() = default;
  // A copy carries the dimensions and flags, not the original's place in a physics world.
  Collider(const Collider& other);

  // Subclasses call this after changing a dimension, so that the physics world rebuilds the solid.
  void ShapeChanged();
  // True for a finite length of 0 or more; otherwise logs why `what` ("BoxCollider size x") was
  // refused.
  static bool AcceptsLength(float length, const char* what);

 private:
  friend class PhysicsWorld;

  Vector3 center_;
  bool isTrigger_ = false;
  // Given when it first joins a physics world and kept: orders its trigger events.
  std::uint64_t serial_ = 0;
  // Set while the collider is in a physics world.
  PhysicsWorld* physics_ = nullptr;
  ColliderBody* body_ = nullptr;
};

}  // namespace engine
