/*
 * Checks the ways out of a mission: pause, resume, restart, home, the rate button and the button
 * that follows a win. Presses go through the panels' buttons by path, and the effects are read
 * from the time scale, the preference store, the progress object, the analytics events and the
 * active scene. A scene change takes effect on the frame after the press, so tests check the time
 * scale and stored values first and then step a frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/mission/GamePlayHandler.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/mission/ResultScene.h"

namespace game {
namespace {

using Names = std::vector<std::string>;
using MissionNavigationTest = testing::ResultScene;

TEST_F(MissionNavigationTest, PauseFreezesTheMissionAndResumeLetsItRunOn) {
  Open("Level13", 1);
  handler->StartCampaign();
  prefs().SetInt(keys::kCoins, 450);
  Press("HUD/Controls/Pause");
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(Shown(handler->PauseMenu));
  EXPECT_EQ(TextOf(handler->Coins1), "450");
  // The score grows with play time, so an unchanged value after a stepped second shows that the
  // mission is frozen, and a larger one after Resume that it runs again.
  const float score = progress().score;
  StepSeconds(1);
  EXPECT_EQ(progress().score, score);

  Press("PausePanel/Resume");
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(Shown(handler->PauseMenu));
  StepSeconds(1);
  EXPECT_GT(progress().score, score);
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(MissionNavigationTest, EveryWayOutOfAPausedMissionRunsTheNextSceneAtFullSpeed) {
  Open("Level13", 1);
  handler->StartCampaign();
  Press("HUD/Controls/Pause");
  Press("PausePanel/Restart");
  EXPECT_EQ(world.time().timeScale, 1) << "a restarted mission must not start frozen";
  Frames(1);
  EXPECT_EQ(world.activeSceneName(), "Level13");
  // The restart replaced the level, so the fixture has to take hold of the new copy before handler
  // is used again.
  TakeLevel();
  EXPECT_FALSE(Shown(handler->PauseMenu)) << "a new copy of the level";
  handler->StartCampaign();

  Press("HUD/Controls/Pause");
  Press("PausePanel/Home");
  EXPECT_EQ(world.time().timeScale, 1);
  Frames(1);
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(MissionNavigationTest, RateOpensTheStorePageOfTheScene) {
  Open("Level13", 0);
  Win();
  Press("ResultPanel/Rate");
  EXPECT_EQ(opened(), Names{"https://redoubt.example/store"});
}

// A stored state, the level won, and what the press must leave behind. Both chapNo and won count
// from zero while keys and events count chapters from one: chapNo 0 with won 2 unlocks
// LevelUnlock13 and sends Ch_1_Lvl_3.
struct NextCase {
  const char* name;
  int chapNo;
  int won;
  // Stored before: "CurrentLevell", and whether the next level is unlocked already.
  int currentLevell;
  bool alreadyUnlocked;
  std::optional<std::string> unlocked;
  int currentLevellAfter;
  float progressAfter;
  Names events;
  int chapNoAfter;
  int logLines;
};

TEST_F(MissionNavigationTest, NextRecordsTheWinAndReturnsToTheMenu) {
  // In chapter 1, CurrentLevell rises from 2 to 3 on the first win and stays 3 on a replay.
  // Winning index 4 unlocks no level and moves ChapNo on, except in chapter 5. The third-chapter
  // case starts with 4 left from the chapter before, keeps it and logs a line.
  const NextCase cases[] = {
      {"chapter 1, index 2", 0, 2, 2, false, "LevelUnlock13", 3, 0.07f, {"Ch_1_Lvl_3"}, 0, 0},
      {"chapter 1, index 2 replayed", 0, 2, 3, true, "LevelUnlock13", 3, 0.07f, {"Ch_1_Lvl_3"}, 0, 0},
      {"chapter 1, index 4", 0, 4, 4, false, std::nullopt, 0, 0.07f, {"Ch_1_Lvl_5"}, 1, 0},
      {"chapter 3, index 0 after chapter 2", 2, 0, 4, false, "LevelUnlock31", 4, 0.07f, {"Ch_3_Lvl_1"}, 2, 1},
      {"chapter 4, index 0", 3, 0, 2, false, "LevelUnlock41", 2, 0, {"Ch_4_Lvl_1"}, 3, 0},
      {"chapter 4, index 4", 3, 4, 2, false, std::nullopt, 2, 0, {"Ch_4_Lvl_5"}, 4, 0},
      {"chapter 5, index 1", 4, 1, 2, false, "LevelUnlock52", 2, 0, {}, 4, 0},
      {"chapter 5, index 4", 4, 4, 2, false, std::nullopt, 2, 0, {}, 4, 0},
      {"no such chapter", 7, 1, 2, false, std::nullopt, 2, 0, {}, 7, 0},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Every pass starts with only the first level of each chapter open, so the count further down
    // finds exactly what this press unlocked.
    for (int chapter = 1; chapter <= 5; ++chapter) {
      for (int level = 0; level < 5; ++level) prefs().SetInt(keys::LevelUnlock(chapter, level), level == 0 ? 1 : 0);
    }
    const std::string next = keys::LevelUnlock(c.chapNo + 1, c.won + 1);
    if (c.alreadyUnlocked) prefs().SetInt(next, 1);
    prefs().SetInt(keys::kChapNo, c.chapNo);
    prefs().SetInt(keys::kCurrentLevell, c.currentLevell);
    for (const std::string_view key : {keys::kCHAP1}) prefs().SetInt(key, 0);
    for (int k = 1; k <= 4; ++k) prefs().SetInt(keys::CurrentChapNo(k), 0);
    progress().Progress = 0;
    // Events pile up over the passes. The number sent so far is kept so that the older ones can be
    // cut from the front before comparing.
    const Names before = Events();
    Open("Level13", c.won);
    Win();
    // Stops time behind the result panel, so that the check after the press shows the button
    // itself setting it back to 1.
    world.SetTimeScale(0);
    Press("ResultPanel/NextBtn");

    EXPECT_EQ(world.time().timeScale, 1);
    Names sent = Events();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before.size()));
    EXPECT_EQ(sent, c.events);
    int unlockedNow = 0;
    for (int chapter = 1; chapter <= 5; ++chapter) {
      for (int level = 1; level < 5; ++level) {
        const std::string key = keys::LevelUnlock(chapter, level);
        const bool expected = c.unlocked == key;
        EXPECT_EQ(prefs().GetInt(key), expected ? 1 : 0) << key;
        unlockedNow += prefs().GetInt(key);
      }
    }
    EXPECT_EQ(unlockedNow, c.unlocked ? 1 : 0);
    EXPECT_EQ(prefs().GetInt(keys::kCurrentLevell), c.currentLevellAfter);
    EXPECT_FLOAT_EQ(progress().Progress, c.progressAfter);
    EXPECT_EQ(prefs().GetInt(keys::kChapNo), c.chapNoAfter);
    // Only the last level of the first four chapters finishes a chapter with a successor. For
    // chapNo 0 and won 4 the level number returns to 0, and CurrentChapNo(1) and CHAP1 become 1;
    // chapter 5 leaves them all alone.
    const bool finished = c.won == 4 && c.chapNo >= 0 && c.chapNo < 4;
    EXPECT_EQ(progress().CurrentLevelNumber, finished ? 0 : c.won);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(prefs().GetInt(keys::CurrentChapNo(k)), finished && k == c.chapNo + 1 ? 1 : 0) << k;
    }
    EXPECT_EQ(prefs().GetInt(keys::kCHAP1), finished && c.chapNo == 0 ? 1 : 0);
    EXPECT_EQ(static_cast<int>(LinesWith("CurrentLevell").size()), c.logLines);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), c.logLines) << ::testing::PrintToString(log.Lines());
    Frames(1);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
  }
}

TEST_F(MissionNavigationTest, ALevelIndexOutsideTheChapterRecordsNothing) {
  prefs().SetInt(keys::kChapNo, 0);
  Open("Level13", 1);
  Win();
  // Set after the win, so only the button meets the bad index. Adding one to -1 gives 0, which is
  // why the key of level 0 is the one checked for a wrong unlock.
  progress().CurrentLevelNumber = -1;
  Press("ResultPanel/NextBtn");
  EXPECT_EQ(prefs().GetInt(keys::LevelUnlock(1, 0)), 0);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(LinesWith("index -1").size(), 1u) << ::testing::PrintToString(log.Lines());
  Frames(1);
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace game
