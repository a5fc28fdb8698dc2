#include "sdl/gl/ViewVolume.h"

namespace sdl {

ViewVolume::ViewVolume(const Matrix4& viewProjection) {
  // A point is shown when -w <= x, y, z <= w after the projection: each side is w + row or
  // w - row of the matrix.
  const auto row = [&](int r) {
    return std::array<float, 4>{viewProjection.at(r, 0), viewProjection.at(r, 1), viewProjection.at(r, 2),
                                viewProjection.at(r, 3)};
  };
  const std::array<float, 4> w = row(3);
  std::size_t next = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const std::array<float, 4> a = row(axis);
    for (const float sign : {1.0f, -1.0f}) {
      const engine::Vector3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      const float length = normal.Magnitude();
      const float scale = length > 0 ? 1 / length : 0;
      planes_[next++] = {normal * scale, (w[3] + sign * a[3]) * scale};
    }
  }
}

bool ViewVolume::MayHold(engine::Vector3 center, float radius) const {
  for (const Plane& plane : planes_) {
    if (engine::Dot(plane.normal, center) + plane.offset < -radius) return false;
  }
  return true;
}

}  // namespace sdl
