#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A unit quaternion rotation. Euler angles are in degrees and apply roll (z), then pitch (x), then
// yaw (y), each about the world axis: positive yaw turns the forward axis towards the right,
// negative pitch tilts it up, positive roll tilts the right axis up.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float pitchX, float yawY, float rollZ);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // The rotation whose forward axis points along `forward` and whose up axis leans to `up`.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;

  // The conjugate, which undoes a unit rotation.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  // Angles that Euler() turns back into this rotation, each in [0, 360). Pitch lies within 90 of
  // zero; looking straight up or down, roll reads 0 and yaw holds the whole turn.
  Vector3 EulerAngles() const;
};

float Dot(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
// Spherical interpolation along the shortest way.
Quaternion Slerp(Quaternion a, Quaternion b, float t);

}  // namespace engine
