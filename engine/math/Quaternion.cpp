#include "engine/math/Quaternion.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  // Rotation matrix with columns right, up, forward.
  float m00 = right.x, m01 = up.x, m02 = forward.x;
  float m10 = right.y, m11 = up.y, m12 = forward.y;
  float m20 = right.z, m21 = up.z, m22 = forward.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

// A right axis for looking straight along `up`, which then fixes none. World right is kept when
// it is square to forward, so that looking straight up or down equals Euler(-90 or 90, 0, 0), the
// limit of looking almost straight up or down from the forward side.
Vector3 FallbackRight(Vector3 forward) {
  Vector3 right = (Vector3::Right() - forward * Dot(Vector3::Right(), forward)).Normalized();
  if (right.SqrMagnitude() == 0) right = Cross(Vector3::Up(), forward).Normalized();
  return right;
}

// Degrees in [0, 360). Adding 360 to a tiny negative angle rounds to 360 itself, hence the test.
float WrappedDegrees(float radians) {
  float degrees = radians * kRadToDeg;
  if (degrees < 0) degrees += 360.0f;
  return degrees >= 360.0f ? 0.0f : degrees;
}

// Below this cosine of the pitch, yaw and roll turn about one axis and cannot be told apart.
constexpr float kGimbalLockCosine = 1e-4f;

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ) {
  return AngleAxis(yawY, Vector3::Up()) * AngleAxis(pitchX, Vector3::Right()) *
         AngleAxis(rollZ, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vector3 r = Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0) r = FallbackRight(f);
  return FromBasis(r, Cross(f, r), f);
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length < 1e-9f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): reads the angles off the rotation matrix yaw * pitch * roll.
  const Quaternion q = Normalized();
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  // atan2 rather than asin(-m12), which loses precision as the pitch nears +-90 degrees.
  const float cosPitch = std::hypot(m10, m11);
  const float pitch = std::atan2(-m12, cosPitch);
  if (cosPitch > kGimbalLockCosine) {
    return {WrappedDegrees(pitch), WrappedDegrees(std::atan2(m02, m22)),
            WrappedDegrees(std::atan2(m10, m11))};
  }
  // Straight up or down: roll is taken as zero and yaw carries the whole turn.
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  return {WrappedDegrees(pitch), WrappedDegrees(std::atan2(-m20, m00)), 0.0f};
}

float Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::abs(Dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float cosine = Dot(a, b);
  if (cosine < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  if (cosine > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float angle = std::acos(cosine);
  float sa = std::sin((1 - t) * angle) / std::sin(angle);
  float sb = std::sin(t * angle) / std::sin(angle);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

}  // namespace engine
