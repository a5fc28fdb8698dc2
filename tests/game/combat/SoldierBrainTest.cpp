/*
 * Checks the rules the game's soldier brain adds to the framework's fight states: who holds
 * position, who looks for cover, and what follows when a position is reached or no cover exists.
 * Each test places a soldier on the battlefield, sets the brain's switches through a callback,
 * steps frames, and reads back its state, the orders it gave or the lines it logged. Tests that
 * loop over cases build a new battlefield each time, so that no soldier or cover carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "framework/FightState.h"
#include "game/combat/SoldierBrain.h"
#include "tests/game/combat/CombatField.h"

namespace game {
namespace {

using framework::FightState;
using framework::testing::OrderLog;

class SoldierBrainTest : public ::testing::Test, public testing::CombatField {
 protected:
  engine::LogCapture log;
};

struct KindCase {
  const char* kind;
  bool sniper;
  bool standShootGrenadier;
  FightState firstState;
  // With a take-cover chance of 1, on first seeing the player.
  bool takesCover;
};

// A take-cover chance of 1 removes the luck: a brain that is allowed to duck will do so, and one
// that never does is held back by its kind.
TEST_F(SoldierBrainTest, SnipersAndGrenadiersKeepTheirPositionAndNeverDuckForCoverOnSight) {
  const KindCase cases[] = {
      {"sniper", true, false, FightState::KeepPosition, false},
      {"grenadier", false, true, FightState::KeepPosition, false},
      {"trencher", false, false, FightState::TakeCover, true},
  };
  PlaceRunningPlayer();
  float x = -6;
  std::vector<std::pair<const KindCase*, SoldierBrain*>> brains;
  for (const KindCase& c : cases) {
    SoldierBrain* brain = PlaceSoldier(c.kind, {x, 0, 20}, [&](SoldierBrain& b) {
      b.IsSniper = c.sniper;
      b.IsStandShootGernade = c.standShootGrenadier;
      b.takeCoverChance = 1;
    });
    brains.emplace_back(&c, brain);
    x += 6;
  }
  // Needs one entry for each case, because it is indexed alongside the brains.
  bool everTookCover[3] = {false, false, false};
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    for (std::size_t i = 0; i < brains.size(); ++i) {
      // Reads the upcoming state, so a move to cover counts from when it is chosen, even if
      // another state replaces it before it takes effect.
      const FightState now = brains[i].second->upcomingState();
      if (now == FightState::TakeCover || now == FightState::RetreatToCover) everTookCover[i] = true;
    }
    if (frame == 0) {
      for (const auto& [c, brain] : brains) EXPECT_EQ(brain->state(), c->firstState) << c->kind;
    }
  }
  for (std::size_t i = 0; i < brains.size(); ++i) {
    SCOPED_TRACE(brains[i].first->kind);
    EXPECT_EQ(brains[i].second->threat(), world.FindWithTag("Player"));
    EXPECT_EQ(everTookCover[i], brains[i].first->takesCover);
  }
}

// The cycle lasts 15 seconds: stand orders up to 5, crouch orders from 10 to 11, and none of
// either kind between those spans. Running for 17 seconds reaches about 2 seconds into the second
// cycle, so the brain's own clock, having restarted, reads below 3.
TEST_F(SoldierBrainTest, AStaticShooterStandsDucksAtTheTenthSecondAndStartsAgainAfterFifteen) {
  PlaceRunningPlayer();
  SoldierBrain* brain = PlaceSoldier("Static", {0, 0, 20}, [](SoldierBrain& b) {
    b.StaticEnemy = true;
    b.SetStartState(FightState::KeepPosition);
    b.SetKeepPositionIndefinitely(true);
    b.takeCoverChance = 0;
  });
  Seconds(17);
  EXPECT_EQ(brain->state(), FightState::KeepPosition);
  // When each order was given, on the brain's clock: a frame's time at its first update.
  std::vector<double> stands, crouches;
  const double start = 0;
  for (const auto& [order, at] : Orders(*brain).orders) {
    if (order == "ToStopCrouching") stands.push_back(at - start);
    if (order == "ToCrouch") crouches.push_back(at - start);
  }
  ASSERT_FALSE(stands.empty());
  ASSERT_FALSE(crouches.empty());
  int standsInFirstFive = 0, standsAfterFifteen = 0;
  for (double at : stands) {
    // The margin of a thousandth absorbs rounding in the summed frame times at the edges of each
    // span.
    EXPECT_TRUE(at <= 5 + 1e-3 || at >= 15 - 1e-3) << "stood at " << at;
    standsInFirstFive += at <= 5 + 1e-3 ? 1 : 0;
    standsAfterFifteen += at >= 15 - 1e-3 ? 1 : 0;
  }
  EXPECT_GT(standsInFirstFive, 200) << "every frame of the first five seconds once the player is seen";
  EXPECT_GT(standsAfterFifteen, 60) << "the cycle began again";
  for (double at : crouches) EXPECT_TRUE(at >= 10 - 1e-3 && at <= 11 + 1e-3) << "ducked at " << at;
  EXPECT_GT(crouches.size(), 50u) << "every frame from 10 to 11 seconds";
  EXPECT_LT(brain->DummyTime(), 3);
}

// The state expected half a second after starting in KeepPosition, and whether the change is
// logged.
struct SettleCase {
  bool isStatic;
  FightState after;
  bool logged;
};

TEST_F(SoldierBrainTest, AnEnemyThatReachesItsPositionStandsAndFightsUnlessItIsStatic) {
  for (const SettleCase& c : {SettleCase{false, FightState::StandAndFight, true}, SettleCase{true, FightState::KeepPosition, false}}) {
    SCOPED_TRACE(c.isStatic ? "static" : "ordinary");
    CombatField field;
    // Created after the battlefield, so it holds only what this case logs from here on.
    engine::LogCapture lines;
    field.PlaceRunningPlayer();
    SoldierBrain* brain = field.PlaceSoldier("Holder", {0, 0, 20}, [&](SoldierBrain& b) {
      b.StaticEnemy = c.isStatic;
      b.SetStartState(FightState::KeepPosition);
      b.takeCoverChance = 0;
    });
    field.Seconds(0.5);
    EXPECT_EQ(brain->state(), c.after);
    EXPECT_EQ(lines.Contains("StandAndShoot"), c.logged);
  }
}

struct NoCoverCase {
  bool freeAttacker;
  FightState next;
};

// No cover is placed, so the search that both kinds begin with must fail, and the flag alone
// decides what comes next.
TEST_F(SoldierBrainTest, WithoutCoverAFreeAttackerGoesAtThePlayerAndAnOrdinaryEnemyRetreats) {
  for (const NoCoverCase& c : {NoCoverCase{true, FightState::Assault}, NoCoverCase{false, FightState::RetreatToCover}}) {
    SCOPED_TRACE(c.freeAttacker ? "free attacker" : "ordinary");
    CombatField field;
    field.PlaceRunningPlayer();
    SoldierBrain* brain = field.PlaceSoldier("Seeker", {0, 0, 20}, [&](SoldierBrain& b) { b.fREEATTACKER = c.freeAttacker; });
    std::vector<FightState> seen;
    for (int frame = 0; frame < 30; ++frame) {
      field.Frames(1);
      // Only changes are recorded, so several frames of TakeCover followed by Assault give just
      // two entries.
      if (seen.empty() || seen.back() != brain->state()) seen.push_back(brain->state());
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], FightState::TakeCover);
    EXPECT_EQ(seen[1], c.next);
  }
}

TEST_F(SoldierBrainTest, SwitchingCoverSaysOnceWhetherItFoundAnother) {
  for (bool another : {true, false}) {
    SCOPED_TRACE(another ? "another cover" : "none");
    CombatField field;
    engine::LogCapture lines;
    SoldierBrain* brain = field.PlaceSoldier("Switcher", {0, 0, 20});
    if (another) field.PlaceCover("Cover", {3, 0, 20}, {0, 0, 0});
    field.Frames(1);
    // The brain has run a frame by now, so the switch is made from a state it already reached by
    // itself.
    brain->SwitchState(FightState::SwitchCover);
    field.Frames(3);
    int found = 0, notFound = 0;
    for (const std::string& line : lines.Lines()) {
      // The two searches cannot count the same text twice, since "CoverNotFound" does not contain
      // "CoverFound".
      found += line.find("CoverFound") != std::string::npos ? 1 : 0;
      notFound += line.find("CoverNotFound") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(found, another ? 1 : 0);
    EXPECT_EQ(notFound, another ? 0 : 1);
  }
}

// A second spent disabled leaves the clock at 0 and the state at None. Once enabled, the first
// frame applies the sniper rule and adds a single frame of time, so the skipped second is not made
// up.
TEST_F(SoldierBrainTest, NoRuleRunsWhileTheBrainIsSwitchedOff) {
  SoldierBrain* brain = PlaceSoldier("Waiting", {0, 0, 20}, [](SoldierBrain& b) {
    b.SetEnabled(false);
    b.IsSniper = true;
  });
  EXPECT_TRUE(brain->CanLeavE);
  Seconds(1);
  EXPECT_EQ(brain->DummyTime(), 0);
  EXPECT_EQ(brain->state(), FightState::None);
  brain->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->state(), FightState::KeepPosition);
  EXPECT_NEAR(brain->DummyTime(), kFrame, 1e-3);
}

}  // namespace
}  // namespace game
