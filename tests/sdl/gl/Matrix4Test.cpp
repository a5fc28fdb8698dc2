/*
 * Checks the renderer's matrices against the engine's own vector and quaternion arithmetic, and
 * against projection and normal values worked out by hand. Results are compared as transformed
 * points, mostly within small tolerances, so the tests do not depend on how a pose matrix stores
 * its elements.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "sdl/gl/Matrix4.h"

namespace sdl {
namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Matrix4Test, APoseScalesThenTurnsThenMovesAsTheEngineDoes) {
  const Vector3 position{1, 2, 3}, scale{2, 0.5f, 3};
  const Quaternion rotation = Quaternion::Euler(30, -70, 10);
  const Matrix4 pose = Matrix4::TranslationRotationScale(position, rotation, scale);
  for (const Vector3 point : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0.3f, -2, 5}}) {
    ExpectNear(pose.TransformPoint(point), position + rotation * engine::Scale(point, scale));
  }
  // The view undoes the unscaled pose.
  const Matrix4 view = Matrix4::View(position, rotation);
  const Matrix4 unscaled = Matrix4::TranslationRotationScale(position, rotation, Vector3::One());
  ExpectNear((view * unscaled).TransformPoint({4, -5, 6}), {4, -5, 6});
}

TEST(Matrix4Test, ThePerspectiveLooksAlongForwardAndMapsTheClipPlanesToTheDepthRange) {
  const Matrix4 projection = Matrix4::Perspective(60, 16.0f / 9, 0.5f, 100);
  // These values are after the division by depth: the near plane lands on -1 and the far plane on
  // 1.
  EXPECT_NEAR(projection.TransformPoint({0, 0, 0.5f}).z, -1, 1e-4);
  EXPECT_NEAR(projection.TransformPoint({0, 0, 100}).z, 1, 1e-3);
  // The top edge of a 60 degree view at distance d is d * tan(30).
  EXPECT_NEAR(projection.TransformPoint({0, 10 * std::tan(0.5235988f), 10}).y, 1, 1e-4);
  EXPECT_GT(projection.TransformPoint({1, 0, 10}).x, 0) << "right stays right";
}

// With x scaled by 4, the direction (1, -1, 0) becomes (4, -1, 0) and the normal must become (1/4,
// 1, 0), so their dot product is 1 - 1 = 0. Scaling the normal like a direction would give 16 - 1
// = 15.
TEST(Matrix4Test, NormalsStaySquareToSurfacesUnderANonUniformScale) {
  const Matrix4 pose = Matrix4::TranslationRotationScale({}, Quaternion::Euler(0, 45, 0), {4, 1, 1});
  // The slanted face x + y = 1 has the normal (1, 1, 0).
  const Vector3 along = pose.TransformDirection({1, -1, 0});
  const std::array<float, 9> n = pose.NormalMatrix();
  // Adds the first two columns of the column-major matrix, which is the same as multiplying it by
  // (1, 1, 0).
  const Vector3 normal{n[0] + n[3], n[1] + n[4], n[2] + n[5]};
  EXPECT_NEAR(engine::Dot(along, normal), 0, 1e-4);
  EXPECT_EQ(Matrix4::TranslationRotationScale({}, Quaternion::Identity(), {1, 0, 1}).NormalMatrix(),
            (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}))
      << "a flattened shape keeps unit normals rather than dividing by zero";
}

}  // namespace
}  // namespace sdl
