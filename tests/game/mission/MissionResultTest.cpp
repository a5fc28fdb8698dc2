/*
 * Checks how a mission ends: rewards, stars, the failure summary, the delayed celebration and the
 * boss's arrival and escape. There are two ways in. OnDead shows the result at once, as a win or a
 * failure according to the progress flags, while LevelCompleteed stops play and brings the result
 * two seconds later. Both can happen in one mission, so several tests make them overlap and check
 * that coins and power are paid once. Flags and counts must be set before the message that reads
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/media/Animator.h"
#include "framework/CharacterHealth.h"
#include "game/mission/GamePlayHandler.h"
#include "game/mission/MissionResult.h"
#include "game/mission/StarRule.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/mission/ResultScene.h"

namespace game {
namespace {

using MissionResultTest = testing::ResultScene;

// One mission's figures with the energy and coins that each of the three tiers pays. The totals
// are not listed, because the test adds them up itself.
struct RewardCase {
  const char* name;
  float seconds;
  int headShots;
  int kills;
  const char* time;
  int timeEnergy, timeCoins, headShotEnergy, headShotCoins, killEnergy, killCoins;
  bool secondStar;
};

TEST_F(MissionResultTest, AWonLevelPaysTheThreeTiersAndLightsTheStarsByTheRule) {
  // The time values probe the range limits: 239 s still earns the first range and the second star,
  // while exactly 300 s already belongs to the second range and loses the star.
  const RewardCase cases[] = {
      {"3:59, 5 head-shots, 12 kills", 239, 5, 12, "3:59", 1, 100, 2, 250, 3, 280, true},
      {"exactly 5:00 is the second range", 300, 0, 0, "5:00", 2, 200, 1, 150, 1, 80, false},
      {"the top ranges", 1800, 30, 45, "30:00", 5, 500, 5, 550, 5, 480, false},
      {"the middle ranges", 600, 20, 29, "10:00", 3, 300, 4, 450, 4, 380, false},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open("Level13", 2);
    prefs().SetInt(keys::kPower, 8);
    prefs().SetInt(keys::kCoins, 100);
    SetMissionTime(c.seconds);
    progress().HeadShot = c.headShots;
    progress().TotalEnemyKilled = c.kills;
    // With Completed set and Failed not, OnDead takes the winning branch and fills the panel
    // immediately, so no time has to be stepped here.
    progress().Completed = true;
    Send("OnDead");

    EXPECT_TRUE(Shown(handler->LevelFailed));
    EXPECT_FALSE(Shown(handler->Controls));
    EXPECT_EQ(TextOf(handler->TimerTest), c.time);
    EXPECT_EQ(TextOf(handler->TimerEnergyReward), std::to_string(c.timeEnergy));
    EXPECT_EQ(TextOf(handler->TimerGoldReward), std::to_string(c.timeCoins));
    EXPECT_EQ(TextOf(handler->HEadShots), std::to_string(c.headShots));
    EXPECT_EQ(TextOf(handler->HEadShotsEnergyReward), std::to_string(c.headShotEnergy));
    EXPECT_EQ(TextOf(handler->HEadShotsGoldReward), std::to_string(c.headShotCoins));
    EXPECT_EQ(TextOf(handler->TotalKillsEnemy), std::to_string(c.kills));
    EXPECT_EQ(TextOf(handler->TotalKillsEnergyReward), std::to_string(c.killEnergy));
    EXPECT_EQ(TextOf(handler->TotalKillsGoldReward), std::to_string(c.killCoins));
    // For the first case this is 1 + 2 + 3 = 6 energy and 100 + 250 + 280 = 630 coins, so the
    // stored power goes from 8 to 14 and the coins from 100 to 730.
    const int energy = c.timeEnergy + c.headShotEnergy + c.killEnergy;
    const int coins = c.timeCoins + c.headShotCoins + c.killCoins;
    EXPECT_EQ(TextOf(handler->_TotalEnergy), std::to_string(energy));
    EXPECT_EQ(TextOf(handler->_TotalGold), std::to_string(coins));
    EXPECT_EQ(prefs().GetInt(keys::kPower), 8 + energy) << "no cap here";
    EXPECT_EQ(prefs().GetInt(keys::kCoins), 100 + coins);
    EXPECT_EQ(TextOf(handler->Coins), std::to_string(100 + coins));

    EXPECT_TRUE(Shown(handler->NextBtn));
    EXPECT_TRUE(Shown(handler->LableCompleted));
    EXPECT_FALSE(Shown(handler->HomeBtn));
    EXPECT_FALSE(Shown(handler->LableFailed));
    EXPECT_FALSE(Shown(handler->ScoreCount));
    EXPECT_FALSE(Shown(handler->TotalScoreLable));
    EXPECT_TRUE(StarLit(0));
    EXPECT_EQ(StarLit(1), c.secondStar);
    EXPECT_TRUE(StarLit(2)) << "full health";
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MissionResultTest, TheSuccessPanelsStarsAppearOneAfterAnotherFromTwoSecondsOn) {
  Open("Level13", 0);
  progress().Completed = true;
  Send("OnDead");
  engine::GameObject& panel = *handler->starsPannel;
  // The panel opens between 1.9 and 2.1 s with its stars still hidden. Each later half second adds
  // one star, so at 2.6 s the first is on and the second is not.
  StepSeconds(1.9);
  EXPECT_FALSE(panel.activeSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(panel.GetChild(0)->activeSelf());
  for (std::size_t star = 0; star < 3; ++star) {
    StepSeconds(0.5);
    EXPECT_TRUE(panel.GetChild(star)->activeSelf()) << star;
    if (star < 2) {
      EXPECT_FALSE(panel.GetChild(star + 1)->activeSelf()) << star;
    }
  }
}

TEST_F(MissionResultTest, AFailureShowsTheScoreSummaryAndRaisesTheBestScoreAndStopsTheMissionsClock) {
  Open("Level13", 1);
  handler->StartCampaign();
  // The fraction is dropped, not rounded: 87.9 counts as 87. The total is then 500 + 500 + 1000 +
  // 87 = 2087, just above the stored best of 2000, which must therefore rise.
  progress().score = 87.9f;
  SetMissionTime(61);
  progress().HeadShot = 0;
  progress().TotalEnemyKilled = 7;
  progress().highScore = 2000;
  // Both flags are set on purpose, to show that a failure outranks a completed level when the
  // panel is chosen.
  progress().Completed = true;
  progress().Failed = true;
  Send("OnDead");

  EXPECT_EQ(TextOf(handler->ScoreCount),
            "Time Bonus Score = 500\nHeadShot Bonus Score = 500\nEnemy Killed Score = 1000\nGame Played = 87");
  EXPECT_EQ(TextOf(handler->TOTALScore), "2087");
  EXPECT_EQ(progress().highScore, 2087);
  EXPECT_TRUE(Shown(handler->ScoreCount));
  EXPECT_TRUE(Shown(handler->TOTALScore));
  EXPECT_TRUE(Shown(handler->TotalScoreLable));
  EXPECT_TRUE(Shown(handler->HomeBtn));
  EXPECT_TRUE(Shown(handler->LableFailed));
  EXPECT_FALSE(Shown(handler->NextBtn)) << "a failure is tested first";
  EXPECT_FALSE(Shown(handler->LableCompleted));
  EXPECT_FALSE(StarLit(0));

  // The timer and the play-time score stop behind the failure panel.
  EXPECT_FALSE(progress().IsGameStarted);
  // The timer was set to 61 s and must still read 1:01 after two more seconds, and the score must
  // keep its fraction.
  StepSeconds(2);
  EXPECT_EQ(TextOf(handler->TimerText), "1:01");
  EXPECT_FLOAT_EQ(progress().score, 87.9f);
  EXPECT_FALSE(handler->starsPannel->activeSelf());

  // A lower total leaves the best score.
  Open("Level13", 1);
  progress().Failed = true;
  Send("OnDead");
  EXPECT_EQ(progress().highScore, 2087);
}

TEST_F(MissionResultTest, AMissionPaysOnceWhenThePlayerDiesDuringTheWinOrOnTheResultScreen) {
  Open("Level13", 0);
  prefs().SetInt(keys::kCoins, 0);
  // Starts the win, whose result is due in two seconds. The death one second later gets in first
  // and shows the failure panel, which also pays.
  Send("LevelCompleteed");
  EXPECT_TRUE(progress().Completed);
  EXPECT_FALSE(progress().IsGameStarted);
  StepSeconds(1);
  progress().Failed = true;
  Send("OnDead");
  const int paid = prefs().GetInt(keys::kCoins);
  const int power = prefs().GetInt(keys::kPower);
  // The lowest range of every tier: 100 for the time, 150 for no head-shots and 80 for no kills.
  EXPECT_EQ(paid, 330);
  EXPECT_TRUE(Shown(handler->LableFailed));

  // Now 2.5 s after the win, so its own result has come due. It must neither pay again nor replace
  // the failure panel, and the further four seconds show that no stars follow.
  StepSeconds(1.5);
  EXPECT_TRUE(result->resultShown());
  EXPECT_EQ(prefs().GetInt(keys::kCoins), paid) << "the win's own result pays nothing more";
  EXPECT_EQ(prefs().GetInt(keys::kPower), power);
  EXPECT_TRUE(Shown(handler->LableFailed));
  EXPECT_FALSE(Shown(handler->LableCompleted));
  EXPECT_FALSE(Shown(handler->NextBtn));
  StepSeconds(4);
  EXPECT_FALSE(handler->starsPannel->activeSelf());

  // Won first, then killed on the result screen: the success panel stays, unpaid again.
  Open("Level13", 0);
  Send("LevelCompleteed");
  StepSeconds(2.1);
  ASSERT_TRUE(Shown(handler->NextBtn));
  const int won = prefs().GetInt(keys::kCoins);
  // A newly opened level can pay again, so the single payment holds for a mission and not for the
  // whole run.
  EXPECT_EQ(won, paid + 330);
  progress().Failed = true;
  Send("OnDead");
  EXPECT_EQ(prefs().GetInt(keys::kCoins), won);
  EXPECT_TRUE(Shown(handler->NextBtn));
  EXPECT_FALSE(Shown(handler->HomeBtn));
  EXPECT_FALSE(Shown(handler->ScoreCount));
}

TEST_F(MissionResultTest, TheWinStopsPlayAndCelebratesTwoSecondsLater) {
  Open("Level13", 0);
  handler->StartCampaign();
  ASSERT_TRUE(Shown(handler->spawner));
  engine::GameObject& player = *handler->Player;
  Send("LevelCompleteed");
  EXPECT_FALSE(Shown(handler->spawner));
  StepSeconds(1.9);
  // Children 4 and 5 of the player are the victory effects and are found by position, so
  // reordering the player's children would break this.
  EXPECT_FALSE(player.GetChild(4)->activeSelf());
  EXPECT_FALSE(Shown(handler->LevelFailed));
  StepSeconds(0.2);
  EXPECT_TRUE(player.GetChild(4)->activeSelf());
  EXPECT_TRUE(player.GetChild(5)->activeSelf());
  EXPECT_EQ(player.GetComponent<engine::Animator>()->triggersFired(), std::vector<std::string>{"Victory"});
  EXPECT_TRUE(Shown(handler->LevelFailed));
  EXPECT_TRUE(Shown(handler->NextBtn));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MissionResultTest, TheThirdStarNeedsTheLevelsShareOfHealth) {
  // The pairs sit on either side of each limit: 40 for level index 0, 60 for index 2 and 80 for
  // index 4. The limit itself earns the star.
  struct Case {
    int level;
    float health;
    bool third;
  } cases[] = {{2, 59.9f, false}, {2, 60, true}, {0, 40, true}, {0, 39.9f, false}, {4, 79.9f, false}, {4, 80, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.health));
    Open("Level13", c.level);
    handler->Player->GetComponent<framework::CharacterHealth>()->SetHealth(c.health);
    progress().Completed = true;
    Send("OnDead");
    EXPECT_TRUE(StarLit(0));
    EXPECT_TRUE(StarLit(1));
    EXPECT_EQ(StarLit(2), c.third);
  }
}

// A maximum of zero or less gives 0 percent instead of a division by it, so no third star is lit.
// Otherwise the share is scaled to a hundred: 300 of 1000 is 30.
TEST(StarRuleTest, AMaximumHealthOfZeroCountsAsNoHealthLeft) {
  EXPECT_EQ(HealthPercent(50, 0), 0);
  EXPECT_EQ(HealthPercent(0, 0), 0);
  EXPECT_EQ(HealthPercent(50, -10), 0);
  EXPECT_FALSE(ThirdStarLit(0, HealthPercent(50, 0)));
  EXPECT_FLOAT_EQ(HealthPercent(300, 1000), 30);
  EXPECT_FALSE(ThirdStarLit(5, 100)) << "no level index 5";
  EXPECT_FALSE(SecondStarLit(-1));
}

TEST_F(MissionResultTest, MissingStarsAndVictoryEffectsAreLoggedOnceEachAndTheRestOfTheResultShows) {
  Open("Level13", 0);
  // Takes one piece from each of three places: the star list, the success panel and the player's
  // effects. Each gap must cost one log line and only the missing piece itself.
  handler->Stars.pop_back();
  world.Destroy(handler->starsPannel->GetChild(2));
  world.Destroy(handler->Player->GetChild(5));
  Frames(1);
  Send("LevelCompleteed");
  // Long enough for the celebration at two seconds and for all the panel's stars after it.
  StepSeconds(6);

  EXPECT_TRUE(Shown(handler->NextBtn));
  EXPECT_TRUE(StarLit(0));
  EXPECT_TRUE(StarLit(1));
  EXPECT_TRUE(handler->starsPannel->GetChild(1)->activeSelf());
  EXPECT_TRUE(handler->Player->GetChild(4)->activeSelf());
  const auto lines = LinesWith("\"Level13\"");
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(log.Lines().size(), 3u);
  // The lines come in the order in which the gaps are met: the player's effects, then the result's
  // stars, then the success panel.
  EXPECT_NE(lines[0].find("5 children"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Stars needs 3"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("starsPannel has 2"), std::string::npos) << lines[2];
}

TEST_F(MissionResultTest, TheBossArrivesAfterTheKillTargetFleesAndEndsTheLevelOnce) {
  Open("Level41", 1, /*withKillTest=*/true);
  handler->StartCampaign();
  prefs().SetInt(keys::kCoins, 0);
  // Eight kills reach this level's target, so the next frame sets FLAG to 1 and starts the boss's
  // three-second wait.
  progress().TotalEnemyKilled = 8;
  Frames(1);
  ASSERT_EQ(handler->FLAG, 1);
  StepSeconds(2.9);
  EXPECT_FALSE(Shown(handler->BossSprite));
  EXPECT_FALSE(Shown(handler->BossMode));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(handler->BossSprite));
  EXPECT_TRUE(Shown(handler->BossMode));
  // The boss sprite stays for about three seconds: it is still there 5.8 s after the target was
  // reached and gone at 6.1 s.
  StepSeconds(2.7);
  EXPECT_TRUE(Shown(handler->BossSprite));
  StepSeconds(0.3);
  EXPECT_FALSE(Shown(handler->BossSprite));
  EXPECT_FALSE(Shown(handler->LevelFailed)) << "the level goes on until the boss is gone";

  // Stands in for the boss's flee decision.
  progress().BossFlee = true;
  Frames(1);
  EXPECT_EQ(handler->FLAG, 2);
  EXPECT_TRUE(Shown(handler->bossEscapedsprite));
  // The flight is already under way, so this death must not start a second ending. The checks
  // below would otherwise find a second payment or a second victory trigger.
  result->bossDied();
  // The escape banner stands for three seconds while the mission still counts as started. Only
  // then is the level completed, and the usual two seconds to the result begin.
  StepSeconds(2.9);
  EXPECT_TRUE(Shown(handler->bossEscapedsprite));
  EXPECT_TRUE(progress().IsGameStarted);
  StepSeconds(0.2);
  EXPECT_FALSE(Shown(handler->bossEscapedsprite));
  EXPECT_TRUE(progress().Completed);
  EXPECT_FALSE(progress().IsGameStarted);
  StepSeconds(1.7);
  EXPECT_FALSE(Shown(handler->LevelFailed));
  StepSeconds(0.3);
  EXPECT_TRUE(Shown(handler->LevelFailed));
  EXPECT_TRUE(Shown(handler->NextBtn));
  const int paid = prefs().GetInt(keys::kCoins);
  EXPECT_GT(paid, 0);

  // The boss dying after it fled starts nothing more.
  result->bossDied();
  // Six seconds outlast a whole ending, three for the banner and two for the result, so a second
  // one would have shown itself by now.
  StepSeconds(6);
  EXPECT_FALSE(Shown(handler->bossEscapedsprite));
  EXPECT_EQ(prefs().GetInt(keys::kCoins), paid);
  EXPECT_EQ(handler->Player->GetComponent<engine::Animator>()->triggersFired().size(), 1u);
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(MissionResultTest, ABossThatDiesEndsTheLevelTheSameWay) {
  Open("Level41", 1);
  // No kill test runs in this level, so the boss is switched on by hand before its death is
  // reported.
  handler->BossMode->SetActive(true);
  result->bossDied();
  EXPECT_TRUE(Shown(handler->bossEscapedsprite));
  // Three seconds of banner and two until the result make five; the extra 0.1 s steps past the
  // limit.
  StepSeconds(5.1);
  EXPECT_TRUE(Shown(handler->NextBtn));
}

}  // namespace
}  // namespace game
