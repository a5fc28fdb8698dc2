/*
 * Runs the animator's pop, slide, fade, colour and disable effects over simulated frames of a
 * sixtieth of a second and compares scale, position and colour with the expected curve. A test
 * picks effects by setting fields while the panel is hidden; showing it starts them, unless
 * StartOnEnable is off and the test calls the method itself. The time scale is varied as well,
 * since effects can keep running on real time while the game is paused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAnimator.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

// A hidden panel with a rectangle and an image, shown by Show() once its animator is set up.
class UIAnimatorTest : public ::testing::Test {
 protected:
  UIAnimatorTest() {
    // Hidden first, so that adding the animator starts nothing before a test has set its fields.
    panel_->SetActive(false);
    rect_ = panel_->AddComponent<engine::RectTransform>();
    image_ = panel_->AddComponent<engine::Image>();
    animator_ = panel_->AddComponent<UIAnimator>();
  }

  void Show() { panel_->SetActive(true); }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.4 s gives 24 steps.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world_.Step(kFrame);
  }
  float Scale() const { return panel_->transform().localScale().x; }

  engine::World world_;
  engine::GameObject* panel_ = world_.CreateObject("Panel");
  engine::RectTransform* rect_;
  engine::Image* image_;
  UIAnimator* animator_;
};

TEST_F(UIAnimatorTest, APopGrowsToFullSizeAndShrinksBackEvenWhilePaused) {
  // Nothing here sets IgnoreTimescale, so the pop has to run alike at time scale 0 with that field
  // as it comes.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    world_.SetTimeScale(timeScale);
    animator_->ScaleXY = true;
    animator_->PopingEffect = true;
    Show();
    EXPECT_FLOAT_EQ(Scale(), 0);
    Seconds(0.125);
    // The growth takes 0.25 s, so 0.125 s is its midpoint, where the ease is evaluated at 0.5.
    EXPECT_NEAR(Scale(), engine::Evaluate(engine::Ease::InOutBounce, 0.5f), 0.05);
    float peak = 0;
    // The highest scale over these frames is kept because the shrink may already have begun on the
    // last of them, so a single reading at the end could miss full size.
    for (int frame = 0; frame < 0.125 / kFrame; ++frame) {
      world_.Step(kFrame);
      peak = std::max(peak, Scale());
    }
    EXPECT_NEAR(peak, 1, 1e-4);
    // Two frames beyond the 0.25 s shrink absorb the rounding of the earlier steps.
    Seconds(0.25 + 2 * kFrame);
    EXPECT_NEAR(Scale(), 0, 1e-4);
    // Hidden again so that the next pass's Show() is a fresh activation.
    panel_->SetActive(false);
  }
}

TEST_F(UIAnimatorTest, ASlideOnBothAxesFollowsTheVerticalEase) {
  animator_->MoveInX = animator_->MoveInY = true;
  animator_->StartX = 0;
  animator_->EndX = 100;
  animator_->StartY = 0;
  animator_->EndY = 100;
  animator_->XEasy = engine::Ease::Linear;
  animator_->YEasy = engine::Ease::InQuad;
  Show();
  Seconds(0.5);
  // Halfway through, InQuad gives 0.5 * 0.5 = 0.25, hence 25 on both axes. Had x followed its own
  // linear ease it would stand at 50.
  EXPECT_NEAR(rect_->anchoredPosition().x, 25, 1);
  EXPECT_NEAR(rect_->anchoredPosition().y, 25, 1);
  Seconds(0.5 + kFrame);
  EXPECT_NEAR(rect_->anchoredPosition().x, 100, 1e-3);
}

// What a paused game (time scale 0) does to the start delay, the fade-out after the fade-in and
// the repeat, with and without real time.
TEST_F(UIAnimatorTest, OnRealTimeEveryWaitRunsWhilePausedAndOnGameTimeNothingMoves) {
  struct Case {
    bool ignoreTimescale;
    // The expected result, kept apart from the setting that causes it.
    bool moves;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.ignoreTimescale);
    world_.SetTimeScale(0);
    animator_->IgnoreTimescale = c.ignoreTimescale;
    animator_->delay = 0.5f;
    animator_->DoFade = true;
    animator_->time = 2;
    animator_->Repeating = true;
    animator_->RepeatingTime = 3;
    Show();
    Seconds(0.4);
    // Still inside the 0.5 s delay. On the second pass this also shows that alpha goes back to 0
    // without any game time, as the first pass was hidden mid-fade.
    EXPECT_FLOAT_EQ(image_->color().a, 0);
    Seconds(0.6);
    // One second in, 0.5 s past the delay, the fade-in is halfway up.
    EXPECT_NEAR(image_->color().a, c.moves ? 0.5 : 0, 0.1);
    Seconds(1);
    // Two seconds in, the fade-out is under way.
    EXPECT_NEAR(image_->color().a, c.moves ? 0.25 : 0, 0.1);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(image_->color().a, 0);
    Seconds(0.5);
    // Four seconds in, one RepeatingTime of 3 s after the reading of 0.5, the same value returns.
    EXPECT_NEAR(image_->color().a, c.moves ? 0.5 : 0, 0.1);
    panel_->SetActive(false);
  }
}

TEST_F(UIAnimatorTest, ShowingAgainMidFadeReplacesTheRunningFadeInsteadOfAddingOne) {
  animator_->DoFade = true;
  Show();
  Seconds(0.4);
  // Hiding cuts the first fade-in short, and the second starts from 0 again, so about 0.4 s later
  // the alpha is back near 0.8.
  panel_->SetActive(false);
  Show();
  // The first fade-in would have completed by now and begun fading out over the second one.
  Seconds(0.4 + kFrame);
  EXPECT_NEAR(image_->color().a, 0.8, 0.06);
}

TEST_F(UIAnimatorTest, ColoursTheTextAndTheImageItIsToldTo) {
  // Added after the animator, so the animator has to find the text no later than the moment it is
  // shown.
  auto* text = panel_->AddComponent<engine::Text>();
  animator_->isText = true;
  animator_->DoColorTween = true;
  animator_->StartColor = {1, 0, 0, 1};
  animator_->EndColor = {0, 0, 1, 1};
  Show();
  EXPECT_FLOAT_EQ(text->color().r, 1);
  Seconds(1 + 2 * kFrame);
  // Setting isText adds the text to the tween; the image is still coloured too.
  for (engine::Color colour : {text->color(), image_->color()}) {
    EXPECT_NEAR(colour.r, 0, 1e-4);
    EXPECT_NEAR(colour.b, 1, 1e-4);
  }
}

TEST_F(UIAnimatorTest, SlidesOutFromTheEndBackToTheStart) {
  animator_->StartX = -300;
  animator_->EndX = 0;
  // Keeps Show() from starting a slide, so the calls below are the only ones moving the panel.
  animator_->StartOnEnable = false;
  Show();
  animator_->MoveXInOut(false);
  // Each call first jumps to its own starting point: EndX when sliding out, StartX when sliding
  // in.
  EXPECT_FLOAT_EQ(rect_->anchoredPosition().x, 0);
  Seconds(1 + 2 * kFrame);
  EXPECT_NEAR(rect_->anchoredPosition().x, -300, 1e-3);
  animator_->MoveXInOut(true);
  EXPECT_FLOAT_EQ(rect_->anchoredPosition().x, -300);
}

TEST_F(UIAnimatorTest, OnCompleteDisableSwitchesItsObjectOffOnlyWhenAskedTo) {
  engine::GameObject* other = world_.CreateObject("Other");
  animator_->DisableObject = other;
  animator_->OnCompleteDisable();
  EXPECT_TRUE(other->activeSelf());
  animator_->DisableOnComplete = true;
  animator_->OnCompleteDisable();
  EXPECT_FALSE(other->activeSelf());
}

// Uses no fixture, because the fixture's panel has both widgets. The missing Image must not stop
// the slide from being checked, so one showing logs two messages.
TEST(UIAnimatorWidgetsTest, AnEffectWithoutItsWidgetIsLoggedAndSkipped) {
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* object = world.CreateObject("Bare");
  object->SetActive(false);
  auto* animator = object->AddComponent<UIAnimator>();
  animator->DoFade = true;
  animator->MoveInX = true;
  object->SetActive(true);
  world.Step(kFrame);
  EXPECT_TRUE(log.Contains("UIAnimator: \"Bare\" has no Image to fade"));
  EXPECT_TRUE(log.Contains("UIAnimator: \"Bare\" has no RectTransform to slide"));
}

}  // namespace
}  // namespace game
