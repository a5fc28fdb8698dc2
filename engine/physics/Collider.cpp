#include "engine/physics/Collider.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ValueCheck.h"

namespace engine {

void Collider::Describe(ComponentType::Builder& type) {
  type.Field<&Collider::SetEnabled>("enabled").Field<&Collider::SetCenter>("center").Field<&Collider::SetIsTrigger>(
      "isTrigger");
}

Collider::Collider(const Collider& other)
    : Behaviour(other), center_(other.center_), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  // The world takes a collider out on OnDisable; this covers one destroyed without it.
  if (physics_) physics_->Remove(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  if (physics_) physics_->Readd(*this);
}

void Collider::SetCenter(Vector3 center) {
  const bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z);
  if (!check::Require(finite, "collider center", "finite")) return;
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { world()->Subsystem<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

void Collider::ShapeChanged() {
  if (physics_) physics_->Rebuild(*this);
}

bool Collider::AcceptsLength(float length, const char* what) {
  // Neither the object nor the type is named: constructors and scene files set dimensions before
  // the component has either.
  return check::RequireZeroOrMore(what, length, "finite and 0 or more");
}

}  // namespace engine
