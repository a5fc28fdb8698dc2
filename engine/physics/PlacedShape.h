#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ObjectPose.h"

namespace engine {

// A collider's solid placed in the world, with the exact geometry the queries need: where a ray
// enters it, the point of it nearest to a point, whether a sphere touches it.
class PlacedShape {
 public:
  struct RayHit {
    float distance;
    Vector3 normal;
  };

  PlacedShape(const ColliderShape& shape, const ObjectPose& pose);

  // Where the ray from `origin` along the unit vector `direction` first enters the solid, within
  // `maxDistance`. A ray that starts inside the solid does not hit it.
  std::optional<RayHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const;
  // `point` itself when it lies inside the solid.
  Vector3 ClosestPoint(Vector3 point) const;
  bool OverlapsSphere(Vector3 center, float radius) const;

 private:
  std::optional<RayHit> RaycastBox(Vector3 origin, Vector3 direction) const;
  std::optional<RayHit> RaycastCapsule(Vector3 origin, Vector3 direction) const;
  Vector3 ClosestPointOnSegment(Vector3 point) const;
  Vector3 Axis() const;

  ColliderShape shape_;
  Vector3 center_;
  Quaternion rotation_;
};

}  // namespace engine
