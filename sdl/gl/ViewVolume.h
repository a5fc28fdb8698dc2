#pragma once

#include <array>

#include "engine/math/Vector3.h"
#include "sdl/gl/Matrix4.h"

namespace sdl {

// The space a projection shows (a camera's frustum, the sun's shadow box), as six planes taken
// from its view-projection matrix. Shapes wholly outside it are left out of a draw: the software
// renderer transforms, clips and bins every triangle it is given on the drawing thread, seen or
// not.
class ViewVolume {
 public:
  explicit ViewVolume(const Matrix4& viewProjection);

  // False only when the sphere lies wholly outside; a sphere across a corner may pass.
  bool MayHold(engine::Vector3 center, float radius) const;

 private:
  struct Plane {
    engine::Vector3 normal;
    float offset;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace sdl
