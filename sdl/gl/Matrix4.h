#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sdl {

// A 4x4 matrix in OpenGL's column-major layout, for the engine's left-handed, y-up space: +x
// right, +y up, +z forward, which is also where a camera looks.
struct Matrix4 {
  // m[column * 4 + row]
  std::array<float, 16> m{};

  static Matrix4 Identity();
  // Scale, then rotation, then translation: an object's pose with its scale.
  static Matrix4 TranslationRotationScale(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
  // From the world into the view of an eye at `position` turned by `rotation` (unit scale).
  static Matrix4 View(engine::Vector3 position, engine::Quaternion rotation);
  // Looking along +z: depth nearPlane..farPlane becomes -1..1.
  static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

  Matrix4 operator*(const Matrix4& other) const;
  // x, y, z after the divide by w (a point through a projection lands in -1..1 when visible).
  engine::Vector3 TransformPoint(engine::Vector3 point) const;
  engine::Vector3 TransformDirection(engine::Vector3 direction) const;
  // The inverse transpose of the upper 3x3, column-major, which carries normals through a
  // non-uniform scale. A singular matrix gives the identity.
  std::array<float, 9> NormalMatrix() const;
};

}  // namespace sdl
