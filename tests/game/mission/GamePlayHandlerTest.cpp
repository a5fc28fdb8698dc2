#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/mission/GamePlayHandler.h"
#include "game/progress/GameManager.h"
#include "tests/game/mission/MissionScene.h"

namespace game {
namespace {

using Started = std::vector<std::string>;

class GamePlayHandlerTest : public testing::MissionScene {
 protected:
  // Goes through the button under the objective panel instead of calling the handler, so the
  // button's connection is tested too. A scene must be open.
  void PressPlay() { handler->oBJECTIVE->FindChild("Play")->GetComponent<engine::Button>()->Press(); }
};

TEST_F(GamePlayHandlerTest, CampaignStartResetsTheMissionAndShowsTheObjectiveWhileNothingRuns) {
  Open("Campaign", "Level13");
  GameManager& p = progress();
  p.CurrentLevelNumber = 2;
  // Stale values from an earlier mission, set before the first frame because that frame has to
  // clear them. The level number and the score must survive it.
  p.TotalEnemyKilled = 5;
  p.TotalEnemiesToBeKilled = 99;
  p.HeadShot = 3;
  p.Failed = p.Completed = p.BossFlee = true;
  p.score = 7.5f;
  GamePlayHandler::DummywaveNo = 4;
  handler->FLAG = 2;
  Frames(1);

  EXPECT_EQ(p.TotalEnemyKilled, 0);
  EXPECT_EQ(p.HeadShot, 0);
  EXPECT_FALSE(p.Failed);
  EXPECT_FALSE(p.Completed);
  EXPECT_FALSE(p.BossFlee);
  EXPECT_EQ(p.CurrentLevelNumber, 2);
  EXPECT_EQ(handler->Mode, GamePlayHandler::kCampaignMode);
  // The stale 99 gives way to 12, the target for level index 2. The objective screen counts levels
  // from one, hence "3" further down.
  EXPECT_EQ(p.TotalEnemiesToBeKilled, 12);
  EXPECT_EQ(TextOf(handler->TotalEnemyKilled), "0/12");
  EXPECT_FALSE(Shown(handler->Controls));
  EXPECT_TRUE(Shown(handler->oBJECTIVE));
  EXPECT_EQ(TextOf(handler->levelNo), "3");
  EXPECT_FALSE(Shown(handler->spawner));
  EXPECT_EQ(handler->FLAG, 0);
  EXPECT_EQ(GamePlayHandler::DummywaveNo, 0);
  EXPECT_EQ(GamePlayHandler::INStance.get(), handler);

  // Until play begins, neither the timer nor the score runs and no weapon is set up.
  StepSeconds(2);
  EXPECT_FALSE(p.IsGameStarted);
  EXPECT_EQ(p.score, 7.5f);
  EXPECT_EQ(TextOf(handler->TimerText), "0:00");
  EXPECT_EQ(weaponStandIn->setUps, 0);
  EXPECT_TRUE(endStandIn->started.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GamePlayHandlerTest, TheObjectiveButtonBeginsPlayOfTheLevel) {
  Open("Campaign", "Level13");
  progress().CurrentLevelNumber = 2;
  Frames(1);
  PressPlay();

  EXPECT_TRUE(Shown(handler->Controls));
  EXPECT_FALSE(Shown(handler->oBJECTIVE));
  EXPECT_EQ(TextOf(handler->LevelNo), "3") << "the number the objective screen showed";
  EXPECT_EQ(TextOf(handler->levelNo), "3");
  EXPECT_TRUE(progress().IsGameStarted);
  EXPECT_TRUE(Shown(handler->spawner));
  EXPECT_EQ(weaponStandIn->setUps, 1);
  EXPECT_EQ(TextOf(handler->TargetToCompleteLevel), "12");

  StepSeconds(1.5);
  // Both displays drop the fraction: 1.5 s shows as 0:01 and, at one point a second, as a score of
  // 1.
  EXPECT_EQ(TextOf(handler->TimerText), "0:01");
  EXPECT_EQ(TextOf(handler->PlayerScore), "1");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GamePlayHandlerTest, TheSceneFlagsChooseTheModeAndTheCampaignWinsOverTheEndless) {
  struct Case {
    bool endless;
    bool campaign;
    int sceneMode;
    int mode;
    const char* killText;
    bool objective;
    bool started;
  };
  // The campaign flag gives mode 2 even with Endless set, and Endless alone gives mode 1. With
  // neither, the scene's own Mode stays, as the 3 shows. Level index 1 has a target of 8, hence
  // "0/8".
  const Case cases[] = {
      {false, false, 0, 0, "-", false, false},
      {false, false, 3, 3, "-", false, false},
      {true, false, 0, 1, "0", false, true},
      {false, true, 0, 2, "0/8", true, false},
      {true, true, 0, 2, "0/8", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Endless " << c.endless << ", campaign " << c.campaign << ", Mode "
                                      << c.sceneMode);
    Open("Campaign", "Level12");
    progress().CurrentLevelNumber = 1;
    // Progress outlives a scene, so this is cleared to make sure the value read after the frame
    // belongs to this case.
    progress().IsGameStarted = false;
    handler->Endless = c.endless;
    handler->campaign = c.campaign;
    handler->Mode = c.sceneMode;
    Frames(1);
    EXPECT_EQ(handler->Mode, c.mode);
    EXPECT_EQ(TextOf(handler->TotalEnemyKilled), c.killText);
    EXPECT_EQ(Shown(handler->oBJECTIVE), c.objective);
    EXPECT_EQ(Shown(handler->Controls), !c.objective);
    EXPECT_EQ(progress().IsGameStarted, c.started);
    EXPECT_EQ(weaponStandIn->setUps, c.started ? 1 : 0);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GamePlayHandlerTest, TheMissionTimerShowsWholeMinutesAndTwoDigitSeconds) {
  struct Case {
    float time;
    const char* shown;
  };
  // Seconds are cut, not rounded, so 59.99 stays at 0:59. Minutes run past 59 without an hour
  // field: 3725 s is 62 minutes and 5 seconds.
  const Case cases[] = {
      {0, "0:00"}, {9.5f, "0:09"}, {59.99f, "0:59"}, {60, "1:00"}, {75.4f, "1:15"}, {600, "10:00"}, {3725, "62:05"},
  };
  Open("Endless", "EndLessMode");
  // With the time held, CalculateTime shows the time it is given.
  world.SetTimeScale(0);
  Frames(1);
  for (const Case& c : cases) {
    handler->time = c.time;
    handler->CalculateTime();
    EXPECT_EQ(TextOf(handler->TimerText), c.shown) << c.time;
  }
}

TEST_F(GamePlayHandlerTest, TheTimerRunsOnFromTheScenesTimeWhilePlaying) {
  Open("Endless", "EndLessMode");
  // Set before the first frame, so starting the mission must not reset it: 58.5 + 1.6 = 60.1 s,
  // which shows as 1:00.
  handler->time = 58.5f;
  StepSeconds(1.6);
  EXPECT_EQ(TextOf(handler->TimerText), "1:00");
  EXPECT_NEAR(handler->time, 60.1f, 0.01f);
}

TEST_F(GamePlayHandlerTest, TheScoreRunsOnAcrossMissionsWhileEachMissionTimesItself) {
  Open("Endless", "EndLessMode");
  StepSeconds(40.25);
  EXPECT_NEAR(progress().score, 40.25f, 0.02f);
  EXPECT_EQ(TextOf(handler->PlayerScore), "40");

  // The frame that switches scenes is still the first mission's.
  Open("Endless", "EndLessMode");
  StepSeconds(70.5);
  // 40.25 + 70.5 = 110.75 s of score, plus the switching frame. The new handler's timer counts
  // just its own 70.5 s, hence 1:10.
  EXPECT_NEAR(progress().score, 110.75f + kFrame, 0.05f);
  EXPECT_EQ(TextOf(handler->PlayerScore), "110");
  EXPECT_EQ(TextOf(handler->TimerText), "1:10");
}

TEST_F(GamePlayHandlerTest, AKillTargetOfZeroEndsTheLevelOnTheFirstFrameAndTheBossLevelsCallTheBoss) {
  struct Case {
    const char* scene;
    const char* routine;
  };
  // The level index is 0 in each case, so the scene name alone decides which routine ends the
  // level.
  const Case cases[] = {
      {"Level11", "LevelCompleteed"}, {"Level02", "LevelCompleteed"}, {"Level41", "loadboss"},
      {"Level42", "loadboss"},        {"Level01", "loadboss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Open("Campaign", c.scene);
    progress().CurrentLevelNumber = 0;
    Frames(1);
    EXPECT_EQ(endStandIn->started, Started{c.routine}) << "before play has begun";
    EXPECT_EQ(handler->FLAG, 1);
    EXPECT_FALSE(progress().IsGameStarted);
    Frames(10);
    EXPECT_EQ(endStandIn->started.size(), 1u) << "only once per scene";
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GamePlayHandlerTest, TheLevelEndsOnTheFrameAfterTheKillThatReachesTheTarget) {
  Open("Campaign", "Level12");
  progress().CurrentLevelNumber = 1;
  Frames(1);
  PressPlay();
  // Seven kills are one short of the target of 8, so the frame after them must not end the level.
  for (int kill = 0; kill < 7; ++kill) handler->TotalKills(1);
  Frames(1);
  EXPECT_TRUE(endStandIn->started.empty());
  EXPECT_EQ(handler->FLAG, 0);
  handler->TotalKills(1);
  EXPECT_TRUE(endStandIn->started.empty()) << "the per-frame step decides";
  Frames(1);
  EXPECT_EQ(endStandIn->started, Started{"LevelCompleteed"});
  // A ninth kill keeps the count past the target, yet must not start the routine again.
  handler->TotalKills(1);
  Frames(5);
  EXPECT_EQ(endStandIn->started.size(), 1u);
}

TEST_F(GamePlayHandlerTest, ARoutineThatNoComponentOffersLogsOneLine) {
  Open("Campaign", "Level11", /*withoutEndRoutines=*/true);
  progress().CurrentLevelNumber = 0;
  Frames(5);
  // FLAG advances even though nobody received the message, so later frames do not send it again
  // and the log keeps one line.
  EXPECT_EQ(handler->FLAG, 1);
  EXPECT_EQ(log.Count("message \"LevelCompleteed\" sent to \"GamePlay\" has no receiver"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(GamePlayHandlerTest, TheBossEscapeRoutineStartsOnceAndOnlyAfterTheKillTarget) {
  Open("Campaign", "Level41");
  progress().CurrentLevelNumber = 1;
  Frames(1);
  // The flag is raised while FLAG is still 0, where an escape must not count yet.
  progress().BossFlee = true;
  Frames(5);
  EXPECT_TRUE(endStandIn->started.empty()) << "the target of 8 is not reached";
  EXPECT_EQ(handler->FLAG, 0);

  // Lowered again so that the boss call and the escape fall in different frames and can be told
  // apart.
  progress().BossFlee = false;
  progress().TotalEnemyKilled = 8;
  Frames(1);
  EXPECT_EQ(endStandIn->started, (Started{"loadboss"}));
  EXPECT_EQ(handler->FLAG, 1);
  Frames(3);
  progress().BossFlee = true;
  Frames(1);
  // The parentheses keep the comma between the braces from splitting the macro's arguments.
  EXPECT_EQ(endStandIn->started, (Started{"loadboss", "bossEscaped"}));
  EXPECT_EQ(handler->FLAG, 2);
  Frames(5);
  EXPECT_EQ(endStandIn->started.size(), 2u);
}

TEST_F(GamePlayHandlerTest, EndlessAndModelessMissionsNeverEndByKills) {
  for (const char* file : {"Endless", "Neither"}) {
    SCOPED_TRACE(file);
    Open(file, "Level11");
    Frames(1);
    // Set after the first frame, because the start of a mission may reset the counters. In a
    // campaign, 30 kills against a target of 0 would end the level.
    progress().TotalEnemyKilled = 30;
    progress().TotalEnemiesToBeKilled = 0;
    Frames(5);
    EXPECT_TRUE(endStandIn->started.empty());
    EXPECT_EQ(handler->FLAG, 0);
  }
}

TEST_F(GamePlayHandlerTest, AModelessMissionStartsNothingOfItsOwn) {
  Open("Neither", "BossFight");
  Frames(1);
  EXPECT_EQ(handler->Mode, 0);
  EXPECT_FALSE(progress().IsGameStarted);
  EXPECT_EQ(weaponStandIn->setUps, 0);
  EXPECT_TRUE(Shown(handler->Controls));
  EXPECT_EQ(TextOf(handler->TotalEnemyKilled), "-");
  // While IsGameStarted is false, a second of stepping leaves the timer at zero.
  StepSeconds(1);
  EXPECT_EQ(TextOf(handler->TimerText), "0:00");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GamePlayHandlerTest, ALevelIndexWithoutAKillTargetIsLoggedAndTheMissionHasNone) {
  // The table's valid indices are 0 to 4, so 5 is the first one past the end and -1 the last one
  // before it.
  for (int level : {5, -1, 100}) {
    SCOPED_TRACE(level);
    log.Clear();
    Open("Campaign", "Level11");
    progress().CurrentLevelNumber = level;
    Frames(1);
    EXPECT_EQ(log.Count("GamePlayHandler in \"Level11\": level index " + std::to_string(level) +
                        " has no entry in EnemyKillAmount (5 entries), so this mission has no kill target"),
              1);
    EXPECT_EQ(TextOf(handler->TotalEnemyKilled), "0");
    // A missing entry also leaves a target of 0, but unlike an entry that is 0 it must not end the
    // level. The frames after the kill below check that.
    EXPECT_EQ(progress().TotalEnemiesToBeKilled, 0);
    PressPlay();
    EXPECT_EQ(TextOf(handler->TargetToCompleteLevel), "-");
    handler->TotalKills(1);
    EXPECT_EQ(TextOf(handler->TotalEnemyKilled), "1");
    Frames(10);
    EXPECT_TRUE(endStandIn->started.empty());
    EXPECT_EQ(handler->FLAG, 0);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(GamePlayHandlerTest, EachSceneRegistersItsOwnControllerAndASecondOneInTheSceneDoesNot) {
  Open("Endless", "EndLessMode");
  Frames(1);
  GamePlayHandler* first = handler;
  ASSERT_EQ(GamePlayHandler::INStance.get(), first);
  // The second controller starts while the first is registered and must leave the static instance
  // alone.
  world.CreateObject("SecondController")->AddComponent<GamePlayHandler>();
  Frames(1);
  EXPECT_EQ(GamePlayHandler::INStance.get(), first);

  Open("Campaign", "Level11");
  // Registration happens in the first frame, so between Open and that frame the instance must be
  // empty and not point at the old scene's handler.
  EXPECT_FALSE(GamePlayHandler::INStance) << "the last scene's controller went with it";
  Frames(1);
  EXPECT_EQ(GamePlayHandler::INStance.get(), handler);
}

}  // namespace
}  // namespace game
