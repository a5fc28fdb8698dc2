/*
 * Checks the functions that validate a setting and log a line when they refuse it. Refuse writes
 * the line and returns false, Require does so only if its condition is false, and the
 * RequireZeroOrMore family works out the condition from the value itself. The tests compare both
 * the returned bool and the exact log text, using a LogCapture to collect the lines.
 */
#include "engine/platform/ValueCheck.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// What a refusal writes, for every form of value.
TEST(ValueCheckTest, RefusalLineWritesTheValueAsToStringDoes) {
  // The call is wrapped in a function so that it runs inside the loop, under that case's own
  // capture, and not while the table is being built.
  struct Case {
    std::function<bool()> refuse;
    std::string line;
  };
  // The cases go through the different forms of value: float, int, two or three floats in braces,
  // and no value. The NaN text comes from std::to_string because its spelling can differ between C
  // libraries.
  const std::vector<Case> cases = {
      {[] { return check::Refuse("Gun zoom", 0.5f, "above 0"); }, "Gun zoom 0.500000 refused: it must be above 0"},
      {[] { return check::Refuse("Gun zoom", -kInfinity, "above 0"); }, "Gun zoom -inf refused: it must be above 0"},
      {[] { return check::Refuse("Gun magazineSize", -3, "at least 1"); },
       "Gun magazineSize -3 refused: it must be at least 1"},
      {[] { return check::Refuse("pointer position", {1.5f, kNaN}, "finite"); },
       "pointer position (1.500000, " + std::to_string(kNaN) + ") refused: it must be finite"},
      {[] { return check::Refuse("gravity", {0, -9.81f, kInfinity}, "finite"); },
       "gravity (0.000000, -9.810000, inf) refused: it must be finite"},
      {[] { return check::Refuse("Rigidbody force", "finite"); }, "Rigidbody force refused: it must be finite"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(c.refuse());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
  }
}

TEST(ValueCheckTest, RequireLogsOnlyWhatItRefuses) {
  LogCapture log;
  EXPECT_TRUE(check::Require(true, "EnemyFire burstShots", 0, "1 or more"));
  EXPECT_TRUE(check::Require(true, "EnemyFire aimHeight", "finite"));
  // Require goes by the condition alone. The NaN values are there for the message and do not cause
  // a refusal.
  EXPECT_TRUE(check::Require(true, "gravity", {kNaN, kNaN}, "finite"));
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_FALSE(check::Require(false, "EnemyFire burstShots", 0, "1 or more"));
  EXPECT_FALSE(check::Require(false, "EnemyFire aimHeight", "finite"));
  EXPECT_FALSE(check::Require(false, "time scale", -1.0f, "0 or more"));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"EnemyFire burstShots 0 refused: it must be 1 or more",
                                                   "EnemyFire aimHeight refused: it must be finite",
                                                   "time scale -1.000000 refused: it must be 0 or more"}));
}

// The common rules at their edges; none lets a value through that is not finite.
TEST(ValueCheckTest, CommonRulesAcceptTheirRangeAndNothingElse) {
  // One value with the answer expected from each of the three rules.
  struct Case {
    float value;
    bool zeroOrMore;
    bool aboveZero;
    bool withinZeroToOne;
  };
  // Negative zero equals zero, so it passes 0 or more and 0..1 but fails above 0. 1.0001 is
  // refused by the last rule only. Infinity is above 0 yet fails all three, since the rules also
  // demand a finite value.
  const std::vector<Case> cases = {
      {-1, false, false, false},
      {-0.0f, true, false, true},
      {0, true, false, true},
      {0.25f, true, true, true},
      {1, true, true, true},
      {1.0001f, true, true, false},
      {1e30f, true, true, false},
      {kInfinity, false, false, false},
      {-kInfinity, false, false, false},
      {kNaN, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    // A new capture for each value keeps the line count below from including earlier cases.
    LogCapture log;
    EXPECT_EQ(check::RequireZeroOrMore("Grenade fuse", c.value), c.zeroOrMore);
    EXPECT_EQ(check::RequireAboveZero("Grenade radius", c.value), c.aboveZero);
    EXPECT_EQ(check::RequireWithinZeroToOne("FightBrain fleeHealth", c.value), c.withinZeroToOne);
    const std::string value = std::to_string(c.value);
    EXPECT_EQ(log.Contains("Grenade fuse " + value + " refused: it must be 0 or more"), !c.zeroOrMore);
    EXPECT_EQ(log.Contains("Grenade radius " + value + " refused: it must be above 0"), !c.aboveZero);
    EXPECT_EQ(log.Contains("FightBrain fleeHealth " + value + " refused: it must be within 0..1"), !c.withinZeroToOne);
    // Each false answer adds one to the sum, so -1 expects three lines, 0 expects one and 0.25
    // expects none. This rules out extra lines that the Contains checks would miss.
    EXPECT_EQ(log.Lines().size(), static_cast<std::size_t>(!c.zeroOrMore + !c.aboveZero + !c.withinZeroToOne));
  }
}

TEST(ValueCheckTest, CommonRulesLogTheWordingTheCallerGives) {
  LogCapture log;
  // The third argument replaces the wording in the log and leaves the rule as it is. The int 0 is
  // printed as 0.000000 because the rule takes a float.
  EXPECT_FALSE(check::RequireAboveZero("Rigidbody mass", 0, "finite and above 0"));
  EXPECT_FALSE(check::RequireZeroOrMore("SphereCollider radius", -2, "finite and 0 or more"));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Rigidbody mass 0.000000 refused: it must be finite and above 0",
                                                   "SphereCollider radius -2.000000 refused: it must be finite and 0 or more"}));
}

}  // namespace
}  // namespace engine
