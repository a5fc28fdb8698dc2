/*
 * Checks and stores a box's edge lengths, and gives the physics world the scaled solid.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>

namespace engine {

void BoxCollider::Describe(ComponentType::Builder& type) {
  Collider::Describe(type);
  type.Field<&BoxCollider::SetSize>("size");
}

void BoxCollider::SetSize(Vector3 size) {
  // All three edges are checked before any is stored, so a refusal keeps the old size whole.
  if (!AcceptsLength(size.x, "BoxCollider size x") || !AcceptsLength(size.y, "BoxCollider size y") ||
      !AcceptsLength(size.z, "BoxCollider size z")) {
    return;
  }
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::ScaledShape(Vector3 lossyScale) const {
  // A mirroring scale such as -2 must still give positive extents.
  const Vector3 extent{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = Scale(lossyScale, center());
  shape.halfExtents = Scale(extent, size_) * 0.5f;
  return shape;
}

}  // namespace engine
