/*
 * Builds the matrices that take points from an object's space to clip space, and applies them to
 * points, directions and normals. Vectors are columns, so in a product the right-hand matrix acts
 * first: projection * view * model. The builders write through at(row, column), which hides the
 * column-major storage; NormalMatrix indexes its nine floats itself. View reuses
 * TranslationRotationScale and TransformDirection, so a changed rotation convention there reaches
 * the view as well.
 */
#include "sdl/gl/Matrix4.h"

#include <cmath>
#include <numbers>

namespace sdl {

using engine::Quaternion;
using engine::Vector3;

Matrix4 Matrix4::Identity() {
  Matrix4 result;
  for (int i = 0; i < 4; ++i) result.at(i, i) = 1;
  return result;
}

Matrix4 Matrix4::TranslationRotationScale(Vector3 position, Quaternion rotation, Vector3 scale) {
  // The products below form a pure rotation only for a unit quaternion.
  const Quaternion q = rotation.Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4 result;
  const float rotationPart[3][3] = {
      {1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
      {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
      {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)},
  };
  const float scales[3] = {scale.x, scale.y, scale.z};
  for (int row = 0; row < 3; ++row) {
    // Scaling whole columns applies the scale before the rotation, along the object's own axes.
    for (int column = 0; column < 3; ++column) result.at(row, column) = rotationPart[row][column] * scales[column];
  }
  result.at(0, 3) = position.x;
  result.at(1, 3) = position.y;
  result.at(2, 3) = position.z;
  result.at(3, 3) = 1;
  return result;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
  // The inverse of a rotation and translation: the transposed rotation, then the moved origin.
  const Matrix4 pose = TranslationRotationScale({}, rotation, Vector3::One());
  Matrix4 result = Identity();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) result.at(row, column) = pose.at(column, row);
  }
  // Uses the rotation already written to `result`, so it must follow the loop. An unturned eye at
  // (0, 0, -5) gives (0, 0, 5): the world's origin lies 5 ahead of it.
  const Vector3 moved = result.TransformDirection(-position);
  result.at(0, 3) = moved.x;
  result.at(1, 3) = moved.y;
  result.at(2, 3) = moved.z;
  return result;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  // Dividing by 360 turns degrees into half the angle in radians: 90 degrees gives tan(pi / 4) = 1
  // and a focal length of 1.
  const float focal = 1.0f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f);
  Matrix4 result;
  result.at(0, 0) = focal / aspect;
  result.at(1, 1) = focal;
  // With planes 1 and 3 this is 2 and the next term -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
  // / 3 = 1. The planes must differ, and the near one must be above 0 for the depth to start at
  // -1.
  result.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  result.at(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
  // Copies z into w, so the later divide by w shrinks distant things.
  result.at(3, 2) = 1;
  return result;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Matrix4 result = Identity();
  // Maps left..right to -1..1 together with the offset below: for 0..800 the scale is 1/400 and
  // the offset -1. Opposite edges must differ; swapping bottom and top flips y.
  result.at(0, 0) = 2 / (right - left);
  result.at(1, 1) = 2 / (top - bottom);
  result.at(2, 2) = 2 / (farPlane - nearPlane);
  result.at(0, 3) = -(right + left) / (right - left);
  result.at(1, 3) = -(top + bottom) / (top - bottom);
  result.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return result;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
  Matrix4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * other.at(k, column);
      result.at(row, column) = sum;
    }
  }
  return result;
}

Vector3 Matrix4::TransformPoint(Vector3 point) const {
  const float values[4] = {point.x, point.y, point.z, 1};
  float out[4] = {0, 0, 0, 0};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) out[row] += at(row, k) * values[k];
  }
  // A point with w = 0 has no finite image; it is returned undivided.
  const float w = out[3] != 0 ? out[3] : 1;
  return {out[0] / w, out[1] / w, out[2] / w};
}

// Leaves out the fourth column, so translation has no effect, and does not normalize the result.
Vector3 Matrix4::TransformDirection(Vector3 direction) const {
  return {at(0, 0) * direction.x + at(0, 1) * direction.y + at(0, 2) * direction.z,
          at(1, 0) * direction.x + at(1, 1) * direction.y + at(1, 2) * direction.z,
          at(2, 0) * direction.x + at(2, 1) * direction.y + at(2, 2) * direction.z};
}

std::array<float, 9> Matrix4::NormalMatrix() const {
  const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  const float cofactors[3][3] = {
      {e * i - f * h, -(d * i - f * g), d * h - e * g},
      {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
      {b * f - c * e, -(a * f - c * d), a * e - b * d},
  };
  const float determinant = a * cofactors[0][0] + b * cofactors[0][1] + c * cofactors[0][2];
  if (std::abs(determinant) < 1e-12f) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // The inverse transpose is the cofactor matrix over the determinant; stored column-major.
  std::array<float, 9> result{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // A scale of (2, 1, 1) has cofactors 1, 2, 2 on the diagonal and determinant 2, giving 0.5,
      // 1, 1. Normals can change length here, so they need normalizing afterwards.
      result[static_cast<std::size_t>(column * 3 + row)] = cofactors[row][column] / determinant;
    }
  }
  return result;
}

}  // namespace sdl
