#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;
class RigidbodyBody;

// Puts its object under the physics world's motion while the object is active: the solid
// colliders on the same object form the body, which falls with gravity, collides, takes forces and
// writes its pose back to the object's transform after each fixed step. Its center of mass is the
// object's origin. A kinematic body is moved only by its transform and pushes dynamic ones.
// Setting the transform of a dynamic body moves it there and keeps its velocity.
class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  // A copy carries the settings and velocity, not the original's place in a physics world.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  static void Describe(ComponentType::Builder& type);

  float mass() const { return mass_; }
  // Refused, with a log line, unless finite and above 0.
  void SetMass(float mass);
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);

  // Through the center of mass, so it turns nothing. See ForceMode for the units. Refused, with a
  // log line, while the body is not simulated (its object inactive); a kinematic body ignores it.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  friend class RigidbodyBody;

  float mass_ = 1;
  // The velocity while not simulated; the body holds it while it is.
  Vector3 velocity_;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  // Set while the body is in a physics world.
  PhysicsWorld* physics_ = nullptr;
  RigidbodyBody* body_ = nullptr;
};

}  // namespace engine
