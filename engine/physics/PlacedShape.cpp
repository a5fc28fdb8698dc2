/*
 * Answers ray, nearest-point and sphere-overlap queries against a box, sphere or capsule in closed
 * form. The constructor fixes the world center and rotation, and the queries only read them.
 * Raycast picks a routine by kind and applies the distance limit afterwards, so the routines
 * search the whole ray. Boxes are solved in their own frame and turned back, while spheres and
 * capsules are solved in world space, a capsule partly through the sphere routine. OverlapsSphere
 * rests on ClosestPoint.
 */
#include "engine/physics/PlacedShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using RayHit = PlacedShape::RayHit;

// Below this a ray runs parallel to a box face or a capsule's axis.
constexpr float kParallel = 1e-12f;

// Solves for the ray's distance with the leading coefficient taken as 1, so `direction` must be of
// unit length. From 5 units before a sphere of radius 1, heading at its center, `outside` is 24,
// `along` is -5 and the discriminant 1, which gives distance 4.
std::optional<RayHit> RaycastSphere(Vector3 center, float radius, Vector3 origin, Vector3 direction) {
  const Vector3 offset = origin - center;
  const float outside = Dot(offset, offset) - radius * radius;
  if (outside < 0) return std::nullopt;
  // Positive when the ray heads away from the center; an origin outside can then never meet the
  // sphere.
  const float along = Dot(offset, direction);
  if (along > 0) return std::nullopt;
  const float discriminant = along * along - outside;
  if (discriminant < 0) return std::nullopt;
  const float distance = -along - std::sqrt(discriminant);
  const Vector3 normal = (origin + direction * distance - center).Normalized();
  // With radius 0 the hit point can be the center itself, which leaves no normal to normalize, so
  // the hit faces back along the ray.
  return RayHit{distance, normal.SqrMagnitude() > 0 ? normal : -direction};
}

std::optional<RayHit> Nearer(const std::optional<RayHit>& a, const std::optional<RayHit>& b) {
  if (!a) return b;
  if (!b) return a;
  return a->distance <= b->distance ? a : b;
}

float Component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vector3 UnitAxis(int axis) { return axis == 0 ? Vector3::Right() : axis == 1 ? Vector3::Up() : Vector3::Forward(); }

}  // namespace

// The pose's scale is not applied here, so `shape` must come with its dimensions and center
// already scaled.
PlacedShape::PlacedShape(const ColliderShape& shape, const ObjectPose& pose)
    : shape_(shape), center_(pose.position + pose.rotation * shape.center), rotation_(pose.rotation) {}

Vector3 PlacedShape::Axis() const { return rotation_ * UnitAxis(shape_.axis); }

std::optional<PlacedShape::RayHit> PlacedShape::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
  std::optional<RayHit> hit;
  switch (shape_.kind) {
    case ColliderShape::Kind::Box: hit = RaycastBox(origin, direction); break;
    case ColliderShape::Kind::Sphere: hit = RaycastSphere(center_, shape_.radius, origin, direction); break;
    case ColliderShape::Kind::Capsule: hit = RaycastCapsule(origin, direction); break;
  }
  if (hit && hit->distance > maxDistance) return std::nullopt;
  return hit;
}

std::optional<PlacedShape::RayHit> PlacedShape::RaycastBox(Vector3 origin, Vector3 direction) const {
  // Slabs in the box's own frame: the ray enters the box where it has entered all three.
  const Quaternion toLocal = rotation_.Inverse();
  // Rotation keeps lengths, so distances found in the box's frame hold in the world too.
  const Vector3 from = toLocal * (origin - center_);
  const Vector3 along = toLocal * direction;
  float entry = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vector3 entryNormal;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = Component(from, axis);
    const float step = Component(along, axis);
    const float half = Component(shape_.halfExtents, axis);
    // A ray parallel to a slab is either within it all the way or never; skipping the division
    // also avoids 0 / 0 on a face.
    if (std::fabs(step) < kParallel) {
      if (std::fabs(start) > half) return std::nullopt;
      continue;
    }
    // With half 1, start -5 and step 1, the slab spans distances 4 to 6. A negative step yields
    // them reversed, hence the swap.
    float near = (-half - start) / step;
    float far = (half - start) / step;
    if (near > far) std::swap(near, far);
    if (near > entry) {
      entry = near;
      // The face entered looks against the ray's motion on this axis.
      entryNormal = UnitAxis(axis) * (step > 0 ? -1.0f : 1.0f);
    }
    exit = std::min(exit, far);
  }
  // A negative entry means the ray starts inside (or the box lies behind it).
  if (entry > exit || entry < 0) return std::nullopt;
  return RayHit{entry, rotation_ * entryNormal};
}

std::optional<PlacedShape::RayHit> PlacedShape::RaycastCapsule(Vector3 origin, Vector3 direction) const {
  const float radius = shape_.radius;
  // Needed up front: an origin inside the cylinder can be outside both end spheres, which would
  // then report a hit from within.
  if ((ClosestPointOnSegment(origin) - origin).SqrMagnitude() < radius * radius) return std::nullopt;
  // A capsule is the union of a side-walled cylinder and two end spheres; seen from outside, the
  // ray enters it where it first enters one of them.
  const Vector3 axis = Axis();
  const Vector3 base = center_ - axis * shape_.halfLength;
  const Vector3 top = center_ + axis * shape_.halfLength;
  std::optional<RayHit> hit = Nearer(RaycastSphere(base, radius, origin, direction),
                                     RaycastSphere(top, radius, origin, direction));
  const Vector3 fromBase = origin - base;
  // Dropping the part along the axis leaves a ray against a circle. This step is not of unit
  // length, so the quadratic keeps its `a`.
  const Vector3 acrossStep = direction - axis * Dot(direction, axis);
  const Vector3 acrossStart = fromBase - axis * Dot(fromBase, axis);
  const float a = Dot(acrossStep, acrossStep);
  if (a < kParallel) return hit;
  const float b = Dot(acrossStart, acrossStep);
  const float c = Dot(acrossStart, acrossStart) - radius * radius;
  const float discriminant = b * b - a * c;
  if (discriminant < 0) return hit;
  const float distance = (-b - std::sqrt(discriminant)) / a;
  // Measured from the base center; beyond either end the side wall stops and only the spheres
  // count.
  const float height = Dot(fromBase + direction * distance, axis);
  if (distance < 0 || height < 0 || height > 2 * shape_.halfLength) return hit;
  const Vector3 normal = (acrossStart + acrossStep * distance).Normalized();
  return Nearer(hit, RayHit{distance, normal});
}

Vector3 PlacedShape::ClosestPointOnSegment(Vector3 point) const {
  const Vector3 axis = Axis();
  const float along = std::clamp(Dot(point - center_, axis), -shape_.halfLength, shape_.halfLength);
  return center_ + axis * along;
}

Vector3 PlacedShape::ClosestPoint(Vector3 point) const {
  if (shape_.kind == ColliderShape::Kind::Box) {
    const Vector3 local = rotation_.Inverse() * (point - center_);
    const Vector3 half = shape_.halfExtents;
    const Vector3 clamped{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                          std::clamp(local.z, -half.z, half.z)};
    // An inside point is returned as given, without rounding from the trip through the box's
    // frame.
    return clamped == local ? point : center_ + rotation_ * clamped;
  }
  // A sphere is a capsule whose segment has no length.
  const Vector3 core = shape_.kind == ColliderShape::Kind::Sphere ? center_ : ClosestPointOnSegment(point);
  const Vector3 offset = point - core;
  const float distance = offset.Magnitude();
  // Also keeps a zero distance from reaching the division below.
  if (distance <= shape_.radius) return point;
  return core + offset * (shape_.radius / distance);
}

bool PlacedShape::OverlapsSphere(Vector3 center, float radius) const {
  // Touching counts as overlap, and a center inside the solid is at distance zero.
  return (ClosestPoint(center) - center).SqrMagnitude() <= radius * radius;
}

}  // namespace engine
