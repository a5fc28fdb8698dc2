/*
 * Stores a checked radius, announces each accepted change through ShapeChanged, and derives the
 * scaled sphere on request.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::Describe(ComponentType::Builder& type) {
  Collider::Describe(type);
  type.Field<&SphereCollider::SetRadius>("radius");
}

void SphereCollider::SetRadius(float radius) {
  if (!AcceptsLength(radius, "SphereCollider radius")) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::ScaledShape(Vector3 lossyScale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = Scale(lossyScale, center());
  // Absolute values keep mirrored scales positive: radius 0.5 under (1, -3, 2) becomes 1.5.
  shape.radius = radius_ * std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
  return shape;
}

}  // namespace engine
