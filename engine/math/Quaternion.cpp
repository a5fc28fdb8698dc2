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
  if (r.SqrMagnitude() == 0) {
    // Looking straight along `up`: any right axis perpendicular to forward will do.
    r = Cross(Vector3::Forward(), f).Normalized();
    if (r.SqrMagnitude() == 0) r = Vector3::Right();
  }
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
  // Inverse of Euler(): yaw about y, then pitch about x, then roll about z.
  float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
  float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  auto wrap = [](float degrees) { return degrees < 0 ? degrees + 360.0f : degrees; };
  return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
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
