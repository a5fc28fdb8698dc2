/*
 * Exercises the one shared progress object against the preference store of whichever world is
 * connected to it. Tests write a value on one side, through world.prefs() or through
 * GameManager::Instance(), and check the effect on the other. Fields such as score and
 * AssaultRifel live in the object and go with it, while coins, energy and selections live in the
 * store and outlast it. A world has to be connected before the stored values can be reached, which
 * the fixture does for each test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

class GameManagerTest : public ::testing::Test {
 protected:
  // The order of these members matters: progress needs a constructed world to connect to, and on
  // the way out the progress object is dropped before the world and the log capture.
  engine::LogCapture log;
  engine::World world;
  testing::FreshGameManager progress{world};
};

TEST_F(GameManagerTest, FirstCallMakesTheObjectOfANewProcessAndLaterCallsReturnIt) {
  GameManager& first = GameManager::Instance();
  EXPECT_TRUE(first.AssaultRifel);
  EXPECT_FLOAT_EQ(first.power, 0.8f);
  EXPECT_EQ(first.CurrentLevelNumber, 0);
  EXPECT_EQ(first.score, 0);
  EXPECT_FALSE(first.IsGameStarted);
  EXPECT_FALSE(first.RefilPower);
  EXPECT_EQ(&GameManager::Instance(), &first);
}

TEST_F(GameManagerTest, ANewProcessForgetsTheInMemoryValuesButNotTheStore) {
  GameManager::Instance().Progress = 0.14f;
  GameManager::Instance().highScore = 90;
  GameManager::Instance().AssaultRifel = false;
  world.prefs().SetInt(keys::LevelUnlock(1, 1), 1);

  // The fixture's own FreshGameManager still exists here, so the instance is reset again at the
  // end of the test by both destructors.
  testing::FreshGameManager restarted(world);
  EXPECT_EQ(GameManager::Instance().Progress, 0);
  EXPECT_EQ(GameManager::Instance().highScore, 0);
  EXPECT_TRUE(GameManager::Instance().AssaultRifel);
  EXPECT_EQ(world.prefs().GetInt(keys::LevelUnlock(1, 1)), 1);
}

TEST_F(GameManagerTest, SelectionsAreReadFromTheStoreAtEveryCall) {
  struct Case {
    std::string_view key;
    int (GameManager::*read)() const;
  };
  const Case cases[] = {
      {keys::kCurrentSniperGun, &GameManager::CurrentSniperGun},
      {keys::kCurrentAssaultGun, &GameManager::CurrentAssaultGun},
      {keys::kCurrentOutFit, &GameManager::CurrentOutfit},
      {keys::kCurrentGlass, &GameManager::CurrentGlasses},
      {keys::kCoins, &GameManager::GetCoins},
  };
  GameManager& manager = GameManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ((manager.*c.read)(), 0);
    world.prefs().SetInt(c.key, 3);
    EXPECT_EQ((manager.*c.read)(), 3);
    // A second, different value catches a manager that keeps the 3 from its first read.
    world.prefs().SetInt(c.key, 1);
    EXPECT_EQ((manager.*c.read)(), 1);
  }
}

TEST_F(GameManagerTest, SetCoinsAddsASignedChangeWithoutRefusingADebt) {
  struct Case {
    int held;
    int change;
    int expected;
  };
  const Case cases[] = {
      {500, -1000, -500},
      {0, 250, 250},
      {120, 0, 120},
      // Held to the integer range rather than wrapping round.
      {INT_MAX - 5, 100, INT_MAX},
      {INT_MIN + 5, -100, INT_MIN},
  };
  // Each case writes its own balance first, so no result carries over: 500 held and a change of
  // -1000 give -500.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    world.prefs().SetInt(keys::kCoins, c.held);
    GameManager::Instance().SetCoins(c.change);
    EXPECT_EQ(world.prefs().GetInt(keys::kCoins), c.expected);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameManagerTest, RefillCheckLeavesEnergyAboveNineAlone) {
  world.prefs().SetInt(keys::kPower, 10);
  GameManager::Instance().checkTimeSpan();
  EXPECT_EQ(world.prefs().GetInt(keys::kPoweAdded), 0);
  EXPECT_FALSE(world.prefs().HasKey(keys::kLastEnergyFill));

  // Nine is the highest energy that starts a refill period; the call then sets the flag and stores
  // the current time as its start.
  world.prefs().SetInt(keys::kPower, 9);
  GameManager::Instance().checkTimeSpan();
  EXPECT_EQ(world.prefs().GetInt(keys::kPoweAdded), 1);
  EXPECT_EQ(world.prefs().GetString(keys::kLastEnergyFill), world.clock().Now().ToText());
}

TEST_F(GameManagerTest, TheStoreIsTheConnectedWorldsAndNoneOnceThatWorldHasEnded) {
  world.prefs().SetInt(keys::kCoins, 7);
  {
    engine::World other;
    GameManager::Connect(other);
    other.prefs().SetInt(keys::kCoins, 40);
    EXPECT_EQ(GameManager::Instance().GetCoins(), 40);
    // Reconnecting before `other` is destroyed is what lets the object keep its store afterwards.
    GameManager::Connect(world);
  }
  // The world that ended was no longer the connected one.
  EXPECT_EQ(GameManager::Instance().GetCoins(), 7);

  {
    engine::World other;
    GameManager::Connect(other);
  }
  EXPECT_EQ(GameManager::Instance().GetCoins(), 0);
  GameManager::Instance().SetCoins(5);
  // Energy of 3 would start a period in a connected world, so a flag still at 0 shows that the
  // check did not reach this store.
  world.prefs().SetInt(keys::kPower, 3);
  GameManager::Instance().checkTimeSpan();
  EXPECT_EQ(world.prefs().GetInt(keys::kCoins), 7);
  EXPECT_EQ(world.prefs().GetInt(keys::kPoweAdded), 0);
  // Three calls ran without a world, yet the message is logged once.
  EXPECT_EQ(log.Count("GameManager: no world is connected"), 1);

  GameManager::Connect(world);
  EXPECT_EQ(GameManager::Instance().GetCoins(), 7);
}

// Adds each frame's time to the score, as a mission being played does.
class PlayClock : public engine::Behaviour {
 public:
  void Update() override { GameManager::Instance().score += time().deltaTime; }
};

TEST_F(GameManagerTest, ScoreAccumulatesOverTheMissionsOfTheProcess) {
  const auto playMission = [this](const char* scene, int seconds) {
    world.RequestSceneSwitch(scene);
    // The step carries out the requested switch, so the object made next belongs to the new scene.
    world.Step(kFrame);
    world.CreateObject("Mission")->AddComponent<PlayClock>();
    for (int frame = 0; frame < seconds * 60; ++frame) world.Step(kFrame);
  };
  playMission("Level11", 40);
  world.RequestSceneSwitch("MainMenu");
  world.Step(kFrame);
  playMission("Level12", 70);
  // 2400 and 4200 frames of 1/60 s make 110 s; the tolerance absorbs float rounding over 6600
  // additions. A clock surviving from the first mission would add about 70 more.
  EXPECT_NEAR(GameManager::Instance().score, 110.0f, 0.05f);
}

}  // namespace
}  // namespace game
