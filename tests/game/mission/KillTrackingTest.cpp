/*
 * Exercises the in-mission display: kill and head-shot counters, wave banner, reload ring, supply
 * counts and look sensitivity. A test opens a level file, which picks the mode, runs a frame,
 * calls the handler or presses a button, and then steps time to see what is shown, faded or
 * hidden. Counters exist both in the preference store and in the progress object, and the tests
 * compare the two. Timed checks step to just before a deadline and then just past it, so they
 * depend on the frame length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/TouchLookZone.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/mission/GamePlayHandler.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/settings/GameSettings.h"
#include "tests/game/mission/MissionScene.h"

namespace game {
namespace {

class KillTrackingTest : public testing::MissionScene {
 protected:
  engine::PreferenceStore& prefs() { return world.prefs(); }
  static float Alpha(const engine::Handle<engine::GameObject>& object) {
    return object->GetComponent<engine::Image>()->color().a;
  }
  // Goes through the button found under Controls rather than calling the handler, so the wiring
  // between the two is tested as well.
  void Press(const char* button) {
    handler->Controls->FindChild(button)->GetComponent<engine::Button>()->Press();
  }
  float Smoothing() { return handler->TouchControl->GetComponent<engine::TouchLookZone>()->smoothing; }
};

TEST_F(KillTrackingTest, EachKillCountsAndShowsTheBadgeAndTheKillTextOfTheMode) {
  struct Case {
    const char* file;
    int level;
    const char* killText;
  };
  // Campaign shows the kills against the target of level index 2, Endless shows the bare number,
  // and with neither mode the text keeps its dash although the badge still appears.
  const Case cases[] = {
      {"Campaign", 2, "3 / 12"},
      {"Endless", 0, "3"},
      {"Neither", 0, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Open(c.file, "Level13");
    progress().CurrentLevelNumber = c.level;
    Frames(1);
    // Both counters are read after the level opens and compared by difference, because the cases
    // run one after another in the same test and earlier kills may still be counted.
    const int lifetime = prefs().GetInt(keys::kEnemyCountAchivement);
    const int process = progress().enemyCountAchivement;
    for (int kill = 0; kill < 3; ++kill) handler->TotalKills(1);
    EXPECT_EQ(progress().TotalEnemyKilled, 3);
    EXPECT_EQ(TextOf(handler->TotalEnemyKilled), c.killText);
    EXPECT_TRUE(Shown(handler->KillCounter));
    EXPECT_TRUE(Shown(handler->KillCountText));
    EXPECT_EQ(TextOf(handler->KillCountText), "3");
    EXPECT_EQ(prefs().GetInt(keys::kEnemyCountAchivement), lifetime + 3);
    EXPECT_EQ(progress().enemyCountAchivement, process + 3);
  }
}

TEST_F(KillTrackingTest, AKillOfSeveralRaisesTheLifetimeCountersByOne) {
  prefs().SetInt(keys::kEnemyCountAchivement, 41);
  Open("Endless", "EndLessMode");
  Frames(1);
  // The argument 2 goes to the mission total in full, but one call is one step for the lifetime
  // counters: 41 becomes 42 in the store, and the progress object goes from 0 to 1.
  handler->TotalKills(2);
  EXPECT_EQ(progress().TotalEnemyKilled, 2);
  EXPECT_EQ(TextOf(handler->TotalEnemyKilled), "2");
  EXPECT_EQ(prefs().GetInt(keys::kEnemyCountAchivement), 42);
  EXPECT_EQ(progress().enemyCountAchivement, 1);
}

TEST_F(KillTrackingTest, TheFirstKillsRoutineHidesTheBadgeTwoSecondsAfterItEvenAfterQuickerKills) {
  Open("Campaign", "Level13");
  progress().CurrentLevelNumber = 2;
  Frames(1);
  // Kills fall at 0, 0.5 and 1 s. If each kill restarted the wait, the text would stay until 2.5 s
  // and the badge until 3 s; the checks below expect 1.5 s and 2 s, counted from the first.
  handler->TotalKills(1);
  StepSeconds(0.5);
  handler->TotalKills(1);
  StepSeconds(0.5);
  handler->TotalKills(1);
  EXPECT_EQ(TextOf(handler->KillCountText), "3");

  // This stops two frames short of 1.5 s after the first kill, and the three frames that follow
  // cross it. The margin keeps rounding in the summed frame times from deciding the result.
  StepSeconds(0.5 - 2 * kFrame);
  EXPECT_TRUE(Shown(handler->KillCountText));
  Frames(3);
  EXPECT_FALSE(Shown(handler->KillCountText)) << "1.5 s after the first kill";
  EXPECT_TRUE(Shown(handler->KillCounter));
  StepSeconds(0.5);
  EXPECT_FALSE(Shown(handler->KillCounter)) << "2 s after the first kill, 1 s after the third";
  EXPECT_EQ(Alpha(handler->KillCounter), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KillTrackingTest, BadgeFadesGoOnWhilePausedButTheBannersWaitsHold) {
  Open("Endless", "EndLessMode");
  Frames(1);
  handler->TotalKills(1);
  // The badge's fade begins 1.5 s after the kill, so this wait and the extra frame put it at the
  // start of the fade before time is stopped.
  StepSeconds(1.5);
  Frames(1);
  handler->HeadShotKills(0);
  world.SetTimeScale(0);
  // With the time scale at 0 both images still reach alpha 0, yet their objects stay active,
  // because hiding them waits for game time.
  StepSeconds(1.2);
  EXPECT_EQ(Alpha(handler->KillCounter), 0);
  EXPECT_EQ(Alpha(handler->HeadShotIcon), 0);
  EXPECT_TRUE(Shown(handler->KillCounter));
  EXPECT_TRUE(Shown(handler->HeadShotIcon));
  world.SetTimeScale(1);
  // Half a second of game time completes the badge's 2 s. The head-shot banner has had only 0.5 s
  // of its 1.5 s and needs the further second below.
  StepSeconds(0.5);
  EXPECT_FALSE(Shown(handler->KillCounter));
  EXPECT_TRUE(Shown(handler->HeadShotIcon)) << "1.5 s of game time have not passed yet";
  StepSeconds(1);
  EXPECT_FALSE(Shown(handler->HeadShotIcon));
}

TEST_F(KillTrackingTest, AHeadShotKillShowsTheBannerAndRaisesTheLifetimeCounterEvenWithZero) {
  prefs().SetInt(keys::kHeadshotCountAchivement, 6);
  Open("Campaign", "Level11");
  Frames(1);
  // Zero leaves the mission's head-shot total at 0, but the call itself counts as one, taking the
  // stored counter from 6 to 7. The later call with 2 adds two to the total and again one to the
  // store, giving 8.
  handler->HeadShotKills(0);
  EXPECT_EQ(progress().HeadShot, 0);
  EXPECT_EQ(TextOf(handler->HeadShotText), "0");
  EXPECT_TRUE(Shown(handler->HeadShotIcon));
  EXPECT_EQ(prefs().GetInt(keys::kHeadshotCountAchivement), 7);
  EXPECT_EQ(progress().headshotCountAchivement, 1);

  StepSeconds(1.1);
  EXPECT_EQ(Alpha(handler->HeadShotIcon), 0) << "faded over the first second";
  EXPECT_TRUE(Shown(handler->HeadShotIcon));
  StepSeconds(0.5);
  EXPECT_FALSE(Shown(handler->HeadShotIcon));

  handler->HeadShotKills(2);
  EXPECT_EQ(progress().HeadShot, 2);
  EXPECT_EQ(TextOf(handler->HeadShotText), "2");
  EXPECT_EQ(prefs().GetInt(keys::kHeadshotCountAchivement), 8);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KillTrackingTest, EveryShowingOfABannerStartsOpaqueEvenAfterAnEarlierFade) {
  // The member pointer and the function let one loop drive three banners that live in different
  // handler fields and are shown by different calls.
  struct Case {
    const char* banner;
    engine::Handle<engine::GameObject> GamePlayHandler::*object;
    void (*show)(GamePlayHandler&);
    // Seconds until a showing is hidden, and until it is half faded.
    double hidden;
    double fading;
  };
  // Each hidden time is 0.1 s past the banner's hiding. Each fading time lies halfway through its
  // fade: 1.75 s for the badge, which fades from 1.5 to 2 s, and 3.25 s for the wave banner, which
  // fades from 3 to 3.5 s.
  const Case cases[] = {
      {"kill badge", &GamePlayHandler::KillCounter, [](GamePlayHandler& h) { h.TotalKills(1); }, 2.1, 1.75},
      {"head-shot banner", &GamePlayHandler::HeadShotIcon, [](GamePlayHandler& h) { h.HeadShotKills(0); }, 1.6, 0.5},
      {"wave banner", &GamePlayHandler::WaveSprite, [](GamePlayHandler& h) { h.WaveCount(); }, 3.6, 3.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    Open("Endless", "EndLessMode");
    Frames(1);
    const engine::Handle<engine::GameObject>& banner = handler->*c.object;
    c.show(*handler);
    StepSeconds(c.hidden);
    ASSERT_FALSE(Shown(banner));
    // Makes sure the banner was left dim, since otherwise the opaque check after the next showing
    // would prove nothing.
    ASSERT_LT(Alpha(banner), 0.5f) << "hidden faded";
    c.show(*handler);
    EXPECT_TRUE(Shown(banner));
    EXPECT_EQ(Alpha(banner), 1);

    StepSeconds(c.hidden);
    c.show(*handler);
    StepSeconds(c.fading);
    ASSERT_LT(Alpha(banner), 0.9f);
    c.show(*handler);
    // Two frames give an older fade the chance to write its alpha again. The head-shot banner's
    // own new fade takes off only about 2/60 in that time, leaving roughly 0.97, so 0.9 separates
    // the two.
    Frames(2);
    EXPECT_GT(Alpha(banner), 0.9f) << "shown in the middle of an earlier fade, that fade no longer dims it";
  }
}

TEST_F(KillTrackingTest, TheWaveBannerShowsTheCaptionOfTheModeAndTheEndlessWaveNumber) {
  struct Case {
    const char* file;
    bool banner;
    bool campaignCaption;
    bool endlessCaption;
    const char* counter;
    int wave;
  };
  const Case cases[] = {
      {"Endless", true, false, true, "3", 3},
      {"Campaign", true, true, false, "0", 0},
      {"Neither", false, false, false, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The wave number is static and outlives a level. Starting from 7 shows that opening a level
    // clears it: three waves in Endless must give 3, not 10, and the other modes must end at 0.
    GamePlayHandler::DummywaveNo = 7;
    Open(c.file, "Level13");
    Frames(1);
    for (int wave = 0; wave < 3; ++wave) handler->WaveCount();
    EXPECT_EQ(Shown(handler->WaveSprite), c.banner);
    EXPECT_EQ(Shown(handler->WaveTextCampaign), c.campaignCaption);
    EXPECT_EQ(Shown(handler->endlessText), c.endlessCaption);
    EXPECT_EQ(Shown(handler->CounterText), c.endlessCaption);
    EXPECT_EQ(TextOf(handler->CounterText), c.counter);
    EXPECT_EQ(GamePlayHandler::DummywaveNo, c.wave);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KillTrackingTest, TheWaveBannerHidesItsCaptionAfterThreeSecondsAndItselfHalfASecondLater) {
  for (const char* file : {"Endless", "Campaign"}) {
    SCOPED_TRACE(file);
    Open(file, "Level13");
    Frames(1);
    handler->WaveCount();
    StepSeconds(3 - 2 * kFrame);
    // Only one of the two captions belongs to the mode, so either one counts here; after the
    // deadline both must be gone.
    EXPECT_TRUE(Shown(handler->endlessText) || Shown(handler->WaveTextCampaign));
    Frames(3);
    EXPECT_FALSE(Shown(handler->endlessText));
    EXPECT_FALSE(Shown(handler->CounterText));
    EXPECT_FALSE(Shown(handler->WaveTextCampaign));
    EXPECT_TRUE(Shown(handler->WaveSprite));
    StepSeconds(0.5);
    EXPECT_FALSE(Shown(handler->WaveSprite));
  }
}

TEST_F(KillTrackingTest, TheReloadRingFillsWithTheFrameTimeAndClosesAfterOnePointSixSeconds) {
  Open("Endless", "EndLessMode");
  Frames(1);
  handler->ReloadingEffect();
  EXPECT_TRUE(Shown(handler->Reloading));
  EXPECT_TRUE(handler->Fill);
  // Half of the 1.6 s must fill half of the ring. The next step ends two frames before the close,
  // and three more frames pass it.
  StepSeconds(0.8);
  EXPECT_NEAR(handler->ReloadingImage->fillAmount(), 0.5f, 0.001f);
  StepSeconds(0.8 - 2 * kFrame);
  EXPECT_TRUE(Shown(handler->Reloading));
  Frames(3);
  EXPECT_FALSE(Shown(handler->Reloading));
  EXPECT_EQ(handler->ReloadingImage->fillAmount(), 0);
  EXPECT_FALSE(handler->Fill);

  // Paused, the ring holds.
  handler->ReloadingEffect();
  world.SetTimeScale(0);
  StepSeconds(2);
  EXPECT_EQ(handler->ReloadingImage->fillAmount(), 0);
  EXPECT_TRUE(Shown(handler->Reloading));
}

TEST_F(KillTrackingTest, MedkitAndGrenadeTextsShowTheStoredCounts) {
  Open("Endless", "EndLessMode");
  Frames(1);
  prefs().SetInt(keys::kHalthKitCount, 7);
  prefs().SetInt(keys::kGernadesCountPlayer, 4);
  handler->updateMedKit();
  EXPECT_EQ(TextOf(handler->MedKit), "7");
  EXPECT_EQ(TextOf(handler->Grenades), "-");
  handler->updateGrenade();
  EXPECT_EQ(TextOf(handler->Grenades), "4");
}

TEST_F(KillTrackingTest, SensitivityButtonsMoveTheLookZoneWithinTheGaugesRange) {
  Open("Endless", "EndLessMode");
  Frames(1);
  GameSettings& settings = world.Subsystem<GameSettings>();
  EXPECT_EQ(handler->Sensitivity->fillAmount(), settings.values().lookSensitivity)
      << "the gauge shows the player's setting from the first frame";
  // Twelve presses of 0.1 are more than the whole range from 0 to 1, so the lower limit is reached
  // from any starting value.
  for (int press = 0; press < 12; ++press) Press("SensMinus");
  EXPECT_EQ(Smoothing(), 0) << "never below the empty gauge";
  Frames(1);
  EXPECT_EQ(handler->Sensitivity->fillAmount(), 0);

  for (int press = 0; press < 7; ++press) Press("SensPlus");
  Frames(1);
  EXPECT_NEAR(Smoothing(), 0.7f, 1e-5f);
  EXPECT_NEAR(handler->Sensitivity->fillAmount(), 0.7f, 1e-5f);
  EXPECT_NEAR(settings.values().lookSensitivity, 0.7f, 1e-5f) << "the settings screen shows the same value";
  // From 0.7, eight presses would reach 1.5 without a limit. The single press down afterwards must
  // give 0.9 at once, which fails if the surplus is stored and only the gauge is clamped.
  for (int press = 0; press < 8; ++press) Press("SensPlus");
  Frames(1);
  EXPECT_EQ(Smoothing(), 1) << "never above the full gauge";
  EXPECT_EQ(handler->Sensitivity->fillAmount(), 1);
  Press("SensMinus");
  EXPECT_NEAR(Smoothing(), 0.9f, 1e-5f) << "one press down from the top moves at once";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KillTrackingTest, WithoutALookZoneTheSensitivityButtonsLogAndTheGaugeStays) {
  Open("Endless", "EndLessMode");
  // Cleared before the first frame, so the handler never runs a frame with a look zone. The press
  // must then log exactly one line and leave the gauge at 0.5.
  handler->TouchControl = nullptr;
  Frames(1);
  Press("SensPlus");
  Frames(1);
  EXPECT_EQ(handler->Sensitivity->fillAmount(), 0.5f);
  EXPECT_EQ(log.Count("GamePlayHandler on \"GamePlay\": TouchControl has no touch look zone whose sensitivity to change"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace game
