/*
 * Pins vector results that other code depends on: normalising without NaN, the handedness of the
 * cross product, and distance.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Vector3Test, NormalizedKeepsDirectionAndNeverMakesNaN) {
  EXPECT_EQ(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f));
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  // The squares, about 1e-60, underflow to zero in float, so the computed length is zero and a
  // plain division would turn the z component into 0/0.
  const Vector3 tiny = Vector3(1e-30f, -1e-30f, 0).Normalized();
  EXPECT_FALSE(std::isnan(tiny.x) || std::isnan(tiny.y) || std::isnan(tiny.z));
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
  // Swapping the operands flips the sign, as the last line checks.
  EXPECT_EQ(Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  EXPECT_EQ(Cross(Vector3::Up(), Vector3::Right()), -Vector3::Forward());
}

TEST(Vector3Test, DistanceIsSymmetric) {
  EXPECT_FLOAT_EQ(Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
  EXPECT_FLOAT_EQ(Distance({4, 6, 3}, {1, 2, 3}), 5.0f);
  EXPECT_EQ(Distance({-1, -1, -1}, {-1, -1, -1}), 0.0f);
}

}  // namespace
}  // namespace engine
