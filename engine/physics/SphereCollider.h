#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`. Under a non-uniform scale it stays a sphere, sized by the
// largest axis.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) { SetRadius(radius); }

  // The collider's fields and "radius".
  static void Describe(ComponentType::Builder& type);

  float radius() const { return radius_; }
  // Refused, with a log line, unless finite and 0 or more.
  void SetRadius(float radius);

  ColliderShape ScaledShape(Vector3 lossyScale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
