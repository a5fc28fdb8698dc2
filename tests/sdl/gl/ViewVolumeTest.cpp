/*
 * Checks that ViewVolume::MayHold rejects spheres wholly outside a view and accepts those that
 * reach into it, for a perspective camera and for an orthographic box. Each volume is built from a
 * projection multiplied by a view matrix, in that order, and is then asked about spheres in world
 * space.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "sdl/gl/Matrix4.h"
#include "sdl/gl/ViewVolume.h"

namespace sdl {
namespace {

using engine::Quaternion;
using engine::Vector3;

struct SphereCase {
  const char* what;
  Vector3 center;
  float radius;
  bool mayShow;
};

// A camera at (0, 2, -10) turned 90 degrees to its right, looking along +x: a 60 degree view,
// near 0.5 m, far 100 m.
TEST(ViewVolumeTest, OnlySpheresWhollyOutsideAFrustumAreLeftOut) {
  const Vector3 eye{0, 2, -10};
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  const ViewVolume view(Matrix4::Perspective(60, 16.0f / 9, 0.5f, 100) * Matrix4::View(eye, turn));
  // With the camera facing +x, its left is +z. Ten metres ahead the half width is 10 * tan(30°) *
  // 16/9, about 10.26, so the straddling sphere's centre lies 0.5 m outside and its radius of 1
  // reaches back in.
  const SphereCase cases[] = {
      {"ahead", eye + Vector3{20, 0, 0}, 0.5f, true},
      {"behind", eye + Vector3{-20, 0, 0}, 0.5f, false},
      {"behind but reaching past the eye", eye + Vector3{-1, 0, 0}, 2, true},
      {"beyond the far plane", eye + Vector3{102, 0, 0}, 1, false},
      {"across the far plane", eye + Vector3{100.5f, 0, 0}, 1, true},
      {"left of the view", eye + Vector3{10, 0, 15}, 1, false},
      {"straddling the left edge", eye + Vector3{10, 0, 10 * 0.5774f * 16 / 9 + 0.5f}, 1, true},
      {"above the view", eye + Vector3{10, 8, 0}, 1, false},
      {"closer than the near plane", eye + Vector3{0.2f, 0, 0}, 0.1f, false},
  };
  for (const SphereCase& c : cases) EXPECT_EQ(view.MayHold(c.center, c.radius), c.mayShow) << c.what;
}

TEST(ViewVolumeTest, AnOrthographicBoxKeepsWhatLiesBetweenItsSides) {
  // Looking straight down from height 20 with a depth of 0 to 50, the box spans heights 20 down to
  // -30 and 5 m to each side.
  const ViewVolume box(Matrix4::Orthographic(-5, 5, -5, 5, 0, 50) *
                       Matrix4::View({0, 20, 0}, Quaternion::Euler(90, 0, 0)));
  EXPECT_TRUE(box.MayHold({4, 0, -4}, 0.1f)) << "under the light, inside the box";
  EXPECT_FALSE(box.MayHold({7, 0, 0}, 1)) << "beside the box";
  EXPECT_TRUE(box.MayHold({5.5f, 0, 0}, 1)) << "overlapping a side";
  EXPECT_FALSE(box.MayHold({0, -40, 0}, 1)) << "below the box's far side";
  EXPECT_FALSE(box.MayHold({0, 22, 0}, 1)) << "above the light";
}

}  // namespace
}  // namespace sdl
