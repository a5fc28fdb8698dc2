/*
 * Checks rotations mostly by what they do to vectors and not by their four numbers, since a
 * quaternion and its negation turn everything alike. A typical test builds a rotation from Euler
 * angles in degrees, then turns an axis or a point with it, or sets it beside a second rotation
 * through ExpectSameRotation. The first test fixes the conventions, which axis each angle turns
 * about, which way, and in what order; later tests lean on them whenever Euler supplies the
 * expected value. Reading angles back is checked apart, because different triples can name one
 * rotation.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// An absolute bound on each component, suited to the unit axes and small points compared here. For
// a unit vector it amounts to an error of roughly 0.006 degrees.
constexpr float kTolerance = 1e-4f;

// Compares component by component, so a failure shows which axis is off. The checks do not stop
// the test, so the remaining cases of a loop still run.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two rotations are the same when they carry two independent axes to the same place.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
  // Forward alone would miss a roll: Euler(0, 0, 90) leaves Forward where it is but carries Up to
  // -Right.
  ExpectNear(actual * Vector3::Forward(), expected * Vector3::Forward());
  ExpectNear(actual * Vector3::Up(), expected * Vector3::Up());
}

// Difference of two angles in degrees, ignoring whole turns.
float DegreesApart(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

TEST(QuaternionTest, EulerTurnsTheAxesOfALeftHandedYUpWorld) {
  // Sine and cosine of 45 degrees. Pitch -45 takes Forward to (0, s, s), and yaw 90 then swings
  // the forward part to the right, giving (s, s, 0).
  const float s = std::sqrt(0.5f);
  struct Case {
    Vector3 euler, axis, expected;
  };
  // Positive yaw turns right and positive pitch looks down. In the last case roll carries Right to
  // Up, where yaw leaves it; with yaw first, Right would end at -Forward instead.
  const std::vector<Case> cases{
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{0, 90, 0}, Vector3::Right(), -Vector3::Forward()},
      {{0, -90, 0}, Vector3::Forward(), -Vector3::Right()},
      {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
      {{90, 0, 0}, Vector3::Forward(), -Vector3::Up()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{0, 180, 0}, Vector3::Forward(), -Vector3::Forward()},
      // Pitch applies before yaw, so the look tilts up and then swings right.
      {{-45, 90, 0}, Vector3::Forward(), {s, s, 0}},
      // Roll applies first, about the still unturned forward axis.
      {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", "
                                    << c.euler.z << ")");
    ExpectNear(Quaternion::Euler(c.euler) * c.axis, c.expected);
  }
}

TEST(QuaternionTest, EulerAnglesReadBackTheAnglesThatBuiltTheRotation) {
  // Each pitch lies within 90 degrees of level, from 270 through 0 to 90. Beyond that a second
  // triple with a smaller pitch names the same rotation, and the angles read back could differ
  // from those put in.
  const std::vector<Vector3> angles{
      {0, 0, 0},     {30, 0, 0},     {330, 0, 0},    {0, 45, 0},      {0, 270, 0},
      {0, 0, 100},   {10, 20, 30},   {300, 200, 10}, {85, 359, 181},  {275, 1, 359},
      {89.5f, 120, 40}, {45, 179.5f, 270},
  };
  for (Vector3 euler : angles) {
    SCOPED_TRACE(testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
    const Vector3 read = Quaternion::Euler(euler).EulerAngles();
    // Compared without whole turns, so a 0 that comes back as 359.999 counts as 0.001 off and not
    // as nearly 360.
    EXPECT_LT(DegreesApart(read.x, euler.x), 0.01f);
    EXPECT_LT(DegreesApart(read.y, euler.y), 0.01f);
    EXPECT_LT(DegreesApart(read.z, euler.z), 0.01f);
  }
}

TEST(QuaternionTest, EulerAnglesLookingStraightUpOrDownStillRebuildTheRotation) {
  // With pitch at 90 or -90, yaw and roll turn about the same vertical line, so the three angles
  // are no longer unique: Euler(90, 0, 50) is the same rotation as Euler(90, 310, 0). The test
  // therefore compares rotations and not angles.
  const std::vector<Vector3> angles{{90, 30, 0}, {-90, 30, 0}, {90, 0, 50}, {270, 200, 70}};
  for (Vector3 euler : angles) {
    SCOPED_TRACE(testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
    const Quaternion rotation = Quaternion::Euler(euler);
    const Vector3 read = rotation.EulerAngles();
    // The whole turn about the vertical is reported as yaw; roll must be exactly zero, not just
    // small.
    EXPECT_EQ(read.z, 0.0f);
    ExpectSameRotation(Quaternion::Euler(read), rotation);
  }
}

TEST(QuaternionTest, EulerAnglesStayBelowAFullTurn) {
  // A tiny negative angle plus 360 rounds to 360 in float unless the wrap catches it.
  for (Vector3 euler : {Vector3{-1e-5f, 0, 0}, Vector3{0, -1e-5f, 0}, Vector3{0, 0, -1e-5f}}) {
    const Vector3 read = Quaternion::Euler(euler).EulerAngles();
    for (float angle : {read.x, read.y, read.z}) {
      EXPECT_GE(angle, 0.0f);
      // Floats near 360 are about 3e-5 apart, so 360 - 1e-5 rounds to 360 itself and would fail
      // this strict bound.
      EXPECT_LT(angle, 360.0f);
    }
  }
}

TEST(QuaternionTest, EulerAnglesOfAnUnnormalisedRotation) {
  Quaternion rotation = Quaternion::Euler(20, 40, 60);
  // Scaling all four numbers keeps the rotation but makes the squared length 1.0201, which
  // EulerAngles has to cancel.
  const Quaternion scaled{rotation.x * 1.01f, rotation.y * 1.01f, rotation.z * 1.01f,
                          rotation.w * 1.01f};
  // Plain comparison is enough here, as 20, 40 and 60 are far from the jump between 360 and 0.
  ExpectNear(scaled.EulerAngles(), {20, 40, 60}, 0.01f);
}

TEST(QuaternionTest, LookRotationPointsForwardWithUpLeaningUp) {
  // The directions are mostly not unit length, and the last is almost vertical, leaving just a
  // little sideways part to tell which way is right.
  const std::vector<Vector3> directions{
      {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -2, 0.5f}, {0, 0.999f, 0.01f}};
  for (Vector3 direction : directions) {
    SCOPED_TRACE(testing::Message() << direction.x << ", " << direction.y << ", " << direction.z);
    const Quaternion look = Quaternion::LookRotation(direction);
    ExpectNear(look * Vector3::Forward(), direction.Normalized());
    const Vector3 up = look * Vector3::Up();
    // Forward alone leaves the roll open. Up square to the look, up leaning upwards and a level
    // right axis settle it together.
    EXPECT_NEAR(Dot(up, direction.Normalized()), 0.0f, kTolerance);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_NEAR((look * Vector3::Right()).y, 0.0f, kTolerance);
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, LookRotationAlongUpMatchesPitchingStraightUpOrDown) {
  // Here the direction is parallel to up, so up says nothing about roll and a fallback must
  // choose. It has to agree with a plain pitch.
  ExpectSameRotation(Quaternion::LookRotation(Vector3::Up()), Quaternion::Euler(-90, 0, 0));
  ExpectSameRotation(Quaternion::LookRotation(-Vector3::Up()), Quaternion::Euler(90, 0, 0));
  // A given up parallel to the direction is dropped, and the result is that of the default up.
  ExpectSameRotation(Quaternion::LookRotation(Vector3::Right(), Vector3::Right()),
                     Quaternion::LookRotation(Vector3::Right()));
  // A zero direction points nowhere and yields exactly the identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, LookRotationRollsTowardsAGivenUp) {
  const Quaternion look = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
  ExpectNear(look * Vector3::Forward(), Vector3::Forward());
  ExpectNear(look * Vector3::Up(), Vector3::Right());
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
  const Quaternion rotation = Quaternion::Euler(25, -70, 130);
  const Vector3 point{1.5f, -2, 3};
  ExpectNear(rotation.Inverse() * (rotation * point), point);
  ExpectSameRotation(rotation * rotation.Inverse(), Quaternion::Identity());
  ExpectSameRotation(rotation.Inverse() * rotation, Quaternion::Identity());
}

TEST(QuaternionTest, ProductAppliesTheRightFactorFirst) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(-90, 0, 0);
  // Three different components, so that applying the factors in the wrong order moves the point
  // elsewhere.
  const Vector3 point{0.3f, 0.5f, 0.8f};
  ExpectNear((yaw * pitch) * point, yaw * (pitch * point));
  ExpectSameRotation(yaw * pitch, Quaternion::Euler(-90, 90, 0));
}

TEST(QuaternionTest, SlerpEndsAtItsEndpointsAndTakesTheShortWay) {
  // These are 20 degrees apart through 0 and 340 the other way, so the midpoint is the identity
  // and not a half turn.
  const Quaternion from = Quaternion::Euler(0, 10, 0), to = Quaternion::Euler(0, 350, 0);
  ExpectSameRotation(Slerp(from, to, 0), from);
  ExpectSameRotation(Slerp(from, to, 1), to);
  ExpectSameRotation(Slerp(from, to, 0.5f), Quaternion::Identity());
  // A fraction outside 0 to 1 is clamped to the nearer end, not extrapolated.
  ExpectSameRotation(Slerp(from, to, 7), to);
  ExpectSameRotation(Slerp(from, to, -1), from);

  const Quaternion level = Quaternion::Identity(), turned = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Slerp(level, turned, 0.5f), Quaternion::Euler(0, 45, 0));
  // Half a degree apart, the sine of the angle between the two is nearly zero and a division by it
  // loses precision. The quarter degree expected is still far larger than kTolerance.
  ExpectSameRotation(Slerp(level, Quaternion::Euler(0, 0.5f, 0), 0.5f),
                     Quaternion::Euler(0, 0.25f, 0));
}

TEST(QuaternionTest, AngleBetweenRotations) {
  EXPECT_NEAR(Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 0.01f);
  // The angle is the shorter way round, 20 and not 340.
  EXPECT_NEAR(Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 0.01f);
}

}  // namespace
}  // namespace engine
