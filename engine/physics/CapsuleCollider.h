#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along one of the object's axes: `height` from end to end, end spheres
// of `radius`. A height below twice the radius leaves a sphere. Under a non-uniform scale the
// height follows the scale of its axis and the radius the larger of the other two.
class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Axis direction = Axis::Y) {
    SetRadius(radius);
    SetHeight(height);
    SetDirection(direction);
  }

  // The collider's fields, "radius", "height" and "direction" ("X", "Y" or "Z").
  static void Describe(ComponentType::Builder& type);

  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis direction() const { return direction_; }
  // Refused, with a log line, unless finite and 0 or more.
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(Axis direction);

  ColliderShape ScaledShape(Vector3 lossyScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine
