/*
 * Checks Evaluate(), which maps a progress from 0 to 1 onto an easing curve. A table gives each
 * family two reference values that pin its in and in-out curves; the out curve is tied to the in
 * curve by mirroring, so it needs no numbers of its own. The remaining tests cover the ends of the
 * curves, progress outside the range and an unknown ease.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/tweens/Ease.h"

namespace engine {
namespace {

// Each family's three eases, with reference values from Penner's formulas: the in curve at 0.25
// and the in-out curve at 0.2, which tell every family from every other.
struct Family {
  const char* name;
  Ease in, out, inOut;
  float inAtQuarter;
  float inOutAtFifth;
};

constexpr Family kFamilies[] = {
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.0625f, 0.08f},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.015625f, 0.032f},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.003906f, 0.0128f},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.000977f, 0.00512f},
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, 0.076120f, 0.095492f},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 0.005524f, 0.007812f},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 0.031754f, 0.041742f},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, -0.064137f, -0.092556f},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, -0.005524f, -0.003906f},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 0.027344f, 0.11375f},
};

// Wide enough for the rounding of the table values.
constexpr float kTolerance = 1e-4f;
// The exponential curves stop 2^-10 short of their ends.
constexpr float kEndTolerance = 1e-3f;

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
  EXPECT_EQ(Evaluate(Ease::Linear, 0), 0);
  EXPECT_EQ(Evaluate(Ease::Linear, 1), 1);
  for (const Family& family : kFamilies) {
    for (Ease ease : {family.in, family.out, family.inOut}) {
      SCOPED_TRACE(std::string(family.name) + " " + std::to_string(static_cast<int>(ease)));
      // The looser tolerance is needed here: 2^-10 is about 0.00098, which passes 1e-3 but would
      // fail 1e-4.
      EXPECT_NEAR(Evaluate(ease, 0), 0, kEndTolerance);
      EXPECT_NEAR(Evaluate(ease, 1), 1, kEndTolerance);
    }
  }
}

TEST(EaseTest, EachEaseFollowsItsOwnCurve) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    EXPECT_NEAR(Evaluate(family.in, 0.25f), family.inAtQuarter, kTolerance);
    EXPECT_NEAR(Evaluate(family.inOut, 0.2f), family.inOutAtFifth, kTolerance);
    EXPECT_NEAR(Evaluate(family.inOut, 0.5f), 0.5f, kTolerance);
    // For Quad at 0.25 the mirrored value is 1 - 0.75 squared, which is 0.4375.
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
      SCOPED_TRACE(t);
      // Out is In played backwards; InOut is symmetric about its middle.
      EXPECT_NEAR(Evaluate(family.out, t), 1 - Evaluate(family.in, 1 - t), kTolerance);
      EXPECT_NEAR(Evaluate(family.inOut, 1 - t), 1 - Evaluate(family.inOut, t), kTolerance);
    }
  }
}

TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
  LogCapture log;
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    // Compared with the curve's own value at its end rather than with 0 or 1, which the
    // exponential curve does not hit exactly.
    EXPECT_EQ(Evaluate(family.out, -2), Evaluate(family.out, 0));
    EXPECT_EQ(Evaluate(family.out, 7), Evaluate(family.out, 1));
    // Not a number counts as progress 0, so it does not travel on into the animated value.
    EXPECT_EQ(Evaluate(family.out, std::numeric_limits<float>::quiet_NaN()), Evaluate(family.out, 0));
  }
  // An unknown ease falls back to linear, giving back the progress itself, and writes one log
  // line.
  EXPECT_EQ(Evaluate(static_cast<Ease>(999), 0.25f), 0.25f);
  EXPECT_EQ(log.Count("unknown ease 999"), 1);
}

}  // namespace
}  // namespace engine
