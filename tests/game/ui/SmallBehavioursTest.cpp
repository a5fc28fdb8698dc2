/*
 * Checks small UI components, mostly by stepping a world at 60 frames a second and looking at the
 * object afterwards. Those that must work on a paused game are run with the time scale at 0. Time
 * limits are tested by stopping shortly before the limit and again shortly after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonAutoEnableDisable.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/LookAtTarget.h"
#include "game/ui/ToastHelper.h"
#include "game/ui/ffSelf.h"
#include "game/ui/onenable.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

// Adding 0.5 before the cast rounds to the nearest frame, so a division that lands just under a
// whole number loses none: 1.9 s is 114 frames and 0.25 s is 15.
void Seconds(engine::World& world, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Step(kFrame);
}

TEST(ButtonAutoEnableDisableTest, APressLocksTheButtonForTwoSecondsEvenWhilePaused) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    engine::World world;
    world.SetTimeScale(timeScale);
    engine::GameObject* object = world.CreateObject("RewardButton");
    auto* button = object->AddComponent<engine::Button>();
    int presses = 0;
    button->AddListener([&presses] { ++presses; });
    object->AddComponent<ButtonAutoEnableDisable>();
    world.Step(kFrame);
    button->Press();
    // This press comes in the same frame as the first, so the lock must hold at once and not from
    // the next frame.
    button->Press();
    EXPECT_EQ(presses, 1);
    // After 1.9 s the lock still holds; the 0.2 s further down bring it to 2.1 s, past the two
    // seconds.
    Seconds(world, 1.9);
    button->Press();
    EXPECT_EQ(presses, 1);
    Seconds(world, 0.2);
    EXPECT_TRUE(button->interactable());
    button->Press();
    EXPECT_EQ(presses, 2);
  }
}

TEST(ButtonAutoEnableDisableTest, WithoutAutoConfigureOnlyExplicitLocksApply) {
  engine::World world;
  engine::GameObject* object = world.CreateObject("Button");
  auto* button = object->AddComponent<engine::Button>();
  auto* lock = object->AddComponent<ButtonAutoEnableDisable>();
  // Set before the first step, so the component starts with it and a press does not lock the
  // button.
  lock->autoConfigure = false;
  world.Step(kFrame);
  button->Press();
  EXPECT_TRUE(button->interactable());
  lock->ButtonClick(button);
  EXPECT_FALSE(button->interactable());
  Seconds(world, 2.05);
  EXPECT_TRUE(button->interactable());
}

TEST(ffSelfTest, AFlashShownOnAPausedGameStillHides) {
  engine::World world;
  world.SetTimeScale(0);
  engine::GameObject* flash = world.CreateObject("Flash");
  flash->AddComponent<ffSelf>();
  // Fifteen frames of real time; game time does not move, so a timer on game time would never hide
  // the flash.
  Seconds(world, 0.25);
  EXPECT_FALSE(flash->activeSelf());
}

TEST(onenableTest, StartingSwitchesTheOtherObjectOn) {
  engine::World world;
  engine::GameObject* other = world.CreateObject("Other");
  other->SetActive(false);
  world.CreateObject("Switch")->AddComponent<onenable>()->OnObj = other;
  world.Step(kFrame);
  EXPECT_TRUE(other->activeSelf());
}

TEST(FPSDisplayTest, TheReadoutBuildsUpAndSettlesAtTheFrameRate) {
  engine::World world;
  engine::GameObject* object = world.CreateObject("Fps");
  auto* text = object->AddComponent<engine::Text>();
  object->AddComponent<FPSDisplay>()->FPSText = text;
  world.Step(kFrame);
  // The readout is smoothed and starts from zero. One frame of 16.7 ms moves it a tenth of the
  // way, to 1.67 ms, which reads as 600 fps; after another 300 frames the gap has all but
  // vanished.
  EXPECT_EQ(text->text(), "1.7 ms (600 fps)");
  Seconds(world, 5);
  EXPECT_EQ(text->text(), "16.7 ms (60 fps)");
}

TEST(FPSDisplayTest, NoFrameTimeReadsZeroInsteadOfDividingByIt) {
  // Format takes seconds: 0.02 gives 20.0 ms and 1 / 0.02 = 50 fps. Zero has no such quotient and
  // must read 0 fps.
  EXPECT_EQ(FPSDisplay::Format(0), "0.0 ms (0 fps)");
  EXPECT_EQ(FPSDisplay::Format(0.02f), "20.0 ms (50 fps)");
}

TEST(LookAtTargetTest, TheObjectFacesItsTargetAndKeepsItsRotationAtZeroDistance) {
  engine::World world;
  engine::GameObject* target = world.CreateObject("Target");
  target->transform().SetPosition({10, 0, 0});
  engine::GameObject* looker = world.CreateObject("Looker");
  looker->AddComponent<LookAtTarget>()->Target = target;
  world.Step(kFrame);
  const engine::Vector3 forward = looker->transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-4);
  EXPECT_NEAR(forward.z, 0, 1e-4);
  // The target now sits on the looker, which leaves no direction to face, so the turn towards +x
  // from the step before must remain.
  target->transform().SetPosition({0, 0, 0});
  world.Step(kFrame);
  EXPECT_NEAR(looker->transform().forward().x, 1, 1e-4);
}

TEST(ToastHelperTest, TheMessageIsLoggedAndShownAsAToastThatGoesAway) {
  for (bool longDuration : {false, true}) {
    SCOPED_TRACE(longDuration);
    engine::LogCapture log;
    engine::World world;
    ToastHelper::ShowToast(world, "Not enough coins", longDuration);
    EXPECT_TRUE(log.Contains("Not enough coins"));
    world.Step(kFrame);
    engine::GameObject* toast = world.Find("Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(world.Find("Toast/Message")->GetComponent<engine::Text>()->text(), "Not enough coins");
    // Stops 0.1 s before the toast's time is up, and the next 0.2 s go 0.1 s past it. The single
    // frame already stepped fits within that margin.
    Seconds(world, (longDuration ? ToastHelper::kLongSeconds : ToastHelper::kShortSeconds) - 0.1);
    // Looked up by name again, because the earlier pointer is no use once the toast has been
    // destroyed.
    EXPECT_NE(world.Find("Toast"), nullptr);
    Seconds(world, 0.2);
    EXPECT_EQ(world.Find("Toast"), nullptr);
  }
}

}  // namespace
}  // namespace game
