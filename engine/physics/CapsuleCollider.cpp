/*
 * Checks and stores a capsule's dimensions and axis, and works out its solid under the object's
 * scale. An accepted change calls ShapeChanged, which rebuilds the solid if the collider is in a
 * physics world.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/platform/ValueCheck.h"

namespace engine {

template <>
struct EnumNames<CapsuleCollider::Axis> {
  static constexpr std::array<std::pair<std::string_view, CapsuleCollider::Axis>, 3> kValues{
      {{"X", CapsuleCollider::Axis::X}, {"Y", CapsuleCollider::Axis::Y}, {"Z", CapsuleCollider::Axis::Z}}};
};

void CapsuleCollider::Describe(ComponentType::Builder& type) {
  Collider::Describe(type);
  type.Field<&CapsuleCollider::SetRadius>("radius")
      .Field<&CapsuleCollider::SetHeight>("height")
      .Field<&CapsuleCollider::SetDirection>("direction");
}

void CapsuleCollider::SetRadius(float radius) {
  if (!AcceptsLength(radius, "CapsuleCollider radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!AcceptsLength(height, "CapsuleCollider height")) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
  const int axis = static_cast<int>(direction);
  // An enum can carry a number outside its names, and ScaledShape indexes a three-element array
  // with this one.
  if (!check::Require(axis >= 0 && axis <= 2, "CapsuleCollider direction", axis, "0, 1 or 2 (x, y or z)")) return;
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::ScaledShape(Vector3 lossyScale) const {
  const float extent[] = {std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
  const int axis = static_cast<int>(direction_);
  // The two axes after this one, wrapping around: for Y (1) they are 2 and 0, so z and x.
  const float across = std::max(extent[(axis + 1) % 3], extent[(axis + 2) % 3]);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = Scale(lossyScale, center());
  shape.axis = axis;
  shape.radius = radius_ * across;
  // Half the height less one end sphere: height 2 and radius 0.5 at scale 1 leave 0.5. With radius
  // 1.5 it would be -0.5, so it stops at 0, a sphere.
  shape.halfLength = std::max(0.0f, height_ * extent[axis] * 0.5f - shape.radius);
  return shape;
}

}  // namespace engine
