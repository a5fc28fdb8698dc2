/*
 * Checks the random generator by drawing from fixed seeds, so a failure repeats on the next run.
 * The first tests compare whole sequences, and the parameterised ones draw kDraws values for each
 * range and check its bounds. Others look at how evenly values spread. The last two call the
 * static mappings UnitFromDraw and Between directly with chosen inputs, because random draws would
 * hardly ever hit the exact ends.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <ostream>
#include <set>
#include <vector>

namespace engine {
namespace {

constexpr int kDraws = 20000;

// Each call moves the generator on by count draws, so two results match only if both generators
// began in the same state.
std::vector<int> IntSequence(Random& random, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(random.Range(-1000, 1000));
  return values;
}

TEST(RandomTest, SameSeedRepeatsTheSequenceAndReseedingRestartsIt) {
  Random first(42), second(42), other(43);
  const std::vector<int> sequence = IntSequence(first, 100);
  EXPECT_EQ(IntSequence(second, 100), sequence);
  EXPECT_NE(IntSequence(other, 100), sequence);

  first.Seed(42);
  EXPECT_EQ(IntSequence(first, 100), sequence);
  // This generator has already made 100 draws from seed 43. Matching a fresh one shows that Seed
  // leaves nothing of the old state behind.
  other.Seed(42);
  EXPECT_EQ(other.Value(), Random(42).Value());
}

struct IntRangeCase {
  int min, max;
  friend std::ostream& operator<<(std::ostream& out, const IntRangeCase& c) {
    return out << c.min << ".." << c.max;
  }
};

class RandomIntRangeTest : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, StaysInsideWithTheTopExcluded) {
  const auto [min, max] = GetParam();
  Random random(7);
  for (int i = 0; i < kDraws; ++i) {
    const int value = random.Range(min, max);
    // An empty or reversed range yields min and is no error: 5..5 gives 5 and 9..2 gives 9.
    if (max <= min) {
      ASSERT_EQ(value, min);
    } else {
      ASSERT_GE(value, min);
      ASSERT_LT(value, max);
    }
  }
}

// The INT_MIN and INT_MAX cases guard the width calculation: max - min for the full range is
// 4294967295, which does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 2},
                                         IntRangeCase{-5, -2}, IntRangeCase{-3, 3},
                                         IntRangeCase{5, 5}, IntRangeCase{9, 2},
                                         IntRangeCase{INT_MIN, INT_MAX},
                                         IntRangeCase{INT_MIN, INT_MIN + 2},
                                         IntRangeCase{INT_MAX - 2, INT_MAX},
                                         IntRangeCase{INT_MAX, INT_MIN}));

TEST(RandomTest, SmallRangeProducesEveryValueEvenly) {
  Random random(11);
  std::vector<int> counts(6, 0);
  // Range(-3, 3) yields -3 to 2, so adding 3 gives the indices 0 to 5 of counts. A result outside
  // the range would index past the vector.
  for (int i = 0; i < 60000; ++i) ++counts[random.Range(-3, 3) + 3];
  for (int count : counts) {
    // 10000 expected per value; a biased or shifted mapping misses by far more than this.
    EXPECT_NEAR(count, 10000, 500);
  }
}

TEST(RandomTest, WholeIntRangeReachesBothHalvesAndItsLowestValue) {
  Random random(3);
  int negative = 0;
  for (int i = 0; i < kDraws; ++i) negative += random.Range(INT_MIN, INT_MAX) < 0 ? 1 : 0;
  // About half of the 20000 draws should be negative, so the count must be within 1000 of 10000.
  EXPECT_NEAR(negative, kDraws / 2, kDraws / 20);

  std::set<int> seen;
  // The top is excluded, which leaves two possible values. In 200 draws both are practically
  // certain to turn up.
  for (int i = 0; i < 200; ++i) seen.insert(random.Range(INT_MIN, INT_MIN + 2));
  EXPECT_EQ(seen, (std::set<int>{INT_MIN, INT_MIN + 1}));
}

struct FloatRangeCase {
  float min, max;
  friend std::ostream& operator<<(std::ostream& out, const FloatRangeCase& c) {
    return out << c.min << ".." << c.max;
  }
};

class RandomFloatRangeTest : public testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRangeTest, StaysBetweenTheBoundsInEitherOrder) {
  const auto [min, max] = GetParam();
  // Unlike the int form, the float form takes its bounds in either order and may return the upper
  // one, so 10..-10 is checked as -10..10.
  const float low = std::min(min, max), high = std::max(min, max);
  Random random(5);
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Range(min, max);
    // Comparisons with NaN are false, so these also catch a NaN from the widest case, where max -
    // min overflows to infinity.
    ASSERT_GE(value, low);
    ASSERT_LE(value, high);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         testing::Values(FloatRangeCase{0, 1}, FloatRangeCase{-2.5f, -0.5f},
                                         FloatRangeCase{0.1f, 0.3f}, FloatRangeCase{3, 3},
                                         FloatRangeCase{10, -10}, FloatRangeCase{-FLT_MAX, FLT_MAX},
                                         FloatRangeCase{1e-7f, 1e8f}));

TEST(RandomTest, ValueCoversTheUnitInterval) {
  Random random(9);
  // Both start at the opposite end so that draws pull them apart. Of 20000 draws about 20 should
  // fall below 0.001 and as many above 0.999.
  float lowest = 1, highest = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, UnitMappingReachesBothEndsExactly) {
  EXPECT_EQ(Random::UnitFromDraw(0), 0.0f);
  EXPECT_EQ(Random::UnitFromDraw(Random::kUnitSteps / 2), 0.5f);
  EXPECT_EQ(Random::UnitFromDraw(Random::kUnitSteps), 1.0f);
  // The last step before the end must not round up to 1 when it becomes a float.
  EXPECT_LT(Random::UnitFromDraw(Random::kUnitSteps - 1), 1.0f);
  EXPECT_EQ(Random::UnitFromDraw(UINT32_MAX), 1.0f);
}

TEST(RandomTest, BetweenHitsBothBoundsExactlyAndNeverLeavesThem) {
  const std::vector<FloatRangeCase> cases{
      {0.1f, 0.7f}, {0.7f, 0.1f}, {-3.3f, 1e8f}, {0.3f, 0.3f}, {-FLT_MAX, FLT_MAX}};
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(testing::Message() << from << " .. " << to);
    // The ends are compared exactly because from + (to - from) * unit can miss them: rounding may
    // shift the result, and for -FLT_MAX..FLT_MAX the difference is infinite, which times 0 gives
    // NaN.
    EXPECT_EQ(Random::Between(from, to, 0.0f), from);
    EXPECT_EQ(Random::Between(from, to, 1.0f), to);
    for (float unit : {1e-7f, 0.25f, 0.5f, 0.9999999f}) {
      const float value = Random::Between(from, to, unit);
      EXPECT_GE(value, std::min(from, to));
      EXPECT_LE(value, std::max(from, to));
    }
  }
  EXPECT_FLOAT_EQ(Random::Between(-4, 4, 0.75f), 2.0f);
}

}  // namespace
}  // namespace engine
