/*
 * Keeps a body's settings and passes changes on to the physics world while it is in one. OnEnable
 * joins the world and OnDisable leaves it. Mass and the two flags are stored first and then
 * applied through Reconfigure, whereas velocity and forces go straight to the Bullet body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Finite.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/RigidbodyBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"

namespace engine {

void Rigidbody::Describe(ComponentType::Builder& type) {
  type.Field<&Rigidbody::SetMass>("mass")
      .Field<&Rigidbody::SetIsKinematic>("isKinematic")
      .Field<&Rigidbody::SetUseGravity>("useGravity");
}

// Reads velocity through the getter, since a simulated original has its current value in the
// Bullet body; `physics_` and `body_` stay null in the copy.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      velocity_(other.velocity()),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_) {}

Rigidbody::~Rigidbody() {
  // The world takes a body out on OnDisable; this covers one destroyed without it.
  if (physics_) physics_->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
  if (!check::RequireAboveZero("Rigidbody mass", mass, "finite and above 0")) return;
  mass_ = mass;
  if (physics_) physics_->Reconfigure(*this);
}

Vector3 Rigidbody::velocity() const { return body_ ? ToEngine(body_->body().getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (!check::Require(IsFinite(velocity), "Rigidbody velocity", "finite")) return;
  velocity_ = velocity;
  if (body_) body_->body().setLinearVelocity(ToBullet(velocity));
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  // An unchanged flag returns early and spares the world a reconfigure.
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  if (physics_) physics_->Reconfigure(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  if (physics_) physics_->Reconfigure(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!check::Require(IsFinite(force), "Rigidbody force", "finite")) return;
  // Tested before the kinematic case, so a kinematic body that is not simulated still logs.
  if (!body_) {
    log::Error("force on \"" + gameObject().name() + "\" ignored: its Rigidbody is not simulated");
    return;
  }
  if (isKinematic_) return;
  btRigidBody& body = body_->body();
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBullet(force)); break;
    // Bullet divides force by mass, so multiplying first cancels it: 3 at mass 2 is applied as 6
    // and accelerates by 3.
    case ForceMode::Acceleration: body.applyCentralForce(ToBullet(force * mass_)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(ToBullet(force)); break;
    // Added to the velocity directly, so mass plays no part.
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force)); break;
  }
}

void Rigidbody::OnEnable() { world()->Subsystem<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace engine
