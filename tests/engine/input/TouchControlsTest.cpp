/*
 * Works on-screen buttons and a look zone and checks what they report after each World step. A
 * press goes in by name through the TouchControls subsystem or straight to the TouchButton, and
 * both ways end in the same button state. Presses, releases and drags show from the next frame,
 * whereas hiding a control clears it at once. The fixtures hang their controls under one canvas
 * object, so switching that off hides them together.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchLookZone.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr ButtonState kUp{};
// The flags read as held, went down this frame, went up this frame.
constexpr ButtonState kHeld{true, false, false};
constexpr ButtonState kPressed{true, true, false};
constexpr ButtonState kReleased{false, false, true};

class TouchControlsTest : public ::testing::Test {
 protected:
  LogCapture log;
  World world;
  // The members below build on one another, from world to canvas to button, so their order
  // matters.
  TouchControls& controls = world.Subsystem<TouchControls>();
  GameObject* canvas = world.CreateObject("TouchControls");
  GameObject* fireObject = world.CreateObject("FireButton", canvas);
  // "Fire" is the name that Press, Release and Button look for; the object's own name,
  // "FireButton", appears in log lines.
  TouchButton* fire = fireObject->AddComponent<TouchButton>("Fire");
};

TEST_F(TouchControlsTest, PressAndReleaseShowOnTheFrameAfterThem) {
  controls.Press("Fire");
  EXPECT_EQ(controls.Button("Fire"), kUp) << "not before the next frame";
  world.Step(kFrame);
  EXPECT_EQ(controls.Button("Fire"), kPressed);
  EXPECT_TRUE(fire->pressedThisFrame());
  world.Step(kFrame);
  EXPECT_EQ(controls.Button("Fire"), kHeld);
  controls.Release("Fire");
  world.Step(kFrame);
  EXPECT_EQ(controls.Button("Fire"), kReleased);
  EXPECT_TRUE(fire->releasedThisFrame());
  world.Step(kFrame);
  EXPECT_EQ(controls.Button("Fire"), kUp);

  // A tap between two frames is both edges in one frame.
  fire->Press();
  // Not held at the next frame, yet both edges are set, so the tap is still seen.
  fire->Release();
  world.Step(kFrame);
  EXPECT_EQ(controls.Button("Fire"), (ButtonState{false, true, true}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TouchControlsTest, AHiddenButtonLetsGoAndTakesNoPresses) {
  controls.Press("Fire");
  world.Step(kFrame);
  canvas->SetActive(false);
  // No step in between: going inactive lets go of the button at once.
  EXPECT_FALSE(fire->held());
  world.Step(kFrame);
  // Plain up, without a release edge, so hiding a held button does not look like the player
  // letting go.
  EXPECT_EQ(controls.Button("Fire"), kUp);
  // Dropped, not saved up: the button is still up in the first frame after it is shown again.
  fire->Press();
  controls.Release("Fire");  // the finger lifts off a control that went away
  canvas->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(controls.Button("Fire"), kUp);
  // Polling a hidden button that exists is not an error; only Press by name is.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TouchControlsTest, TheFirstOfTwoButtonsWithOneNameAnswers) {
  GameObject* second = world.CreateObject("FireButtonCopy", canvas);
  TouchButton* copy = second->AddComponent<TouchButton>("Fire");
  // Reported as the second button is added, before anyone presses it.
  EXPECT_EQ(log.Count("\"FireButton\", which answers to that name"), 1);

  controls.Press("Fire");
  world.Step(kFrame);
  EXPECT_TRUE(fire->held());
  EXPECT_FALSE(copy->held());

  // With the first gone, the other one answers.
  world.Destroy(fireObject);
  // Carries out the removal, which frees the name for the copy; the fire pointer must not be used
  // from here on.
  world.Step(kFrame);
  controls.Press("Fire");
  world.Step(kFrame);
  EXPECT_EQ(controls.Button("Fire"), kPressed);
  EXPECT_TRUE(copy->held());
}

TEST_F(TouchControlsTest, AnUnknownNameReadsNotHeldAndIsLoggedOnce) {
  EXPECT_EQ(controls.Button("Grenade"), kUp);
  world.Step(kFrame);
  EXPECT_EQ(controls.Button("Grenade"), kUp);
  // Two polls in different frames leave one line. Press logs a line of its own, and Release adds
  // none, which makes two in total.
  EXPECT_EQ(log.Count("\"Grenade\""), 1);

  controls.Press("Grenade");
  EXPECT_EQ(log.Count("\"Grenade\" not pressed"), 1);
  controls.Release("Grenade");
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(TouchControlsTest, AnInstantiatedButtonStartsUnpressed) {
  controls.Press("Fire");
  world.Step(kFrame);
  // The test means nothing unless the original is held when it is copied.
  ASSERT_TRUE(fire->held());
  // Read through the component, since by name the original would answer for "Fire".
  const TouchButton* copy = world.Instantiate(*fireObject)->GetComponent<TouchButton>();
  EXPECT_EQ(copy->buttonName(), "Fire");
  EXPECT_EQ(copy->state(), kUp);
  // Another frame shows that no waiting press was copied along either.
  world.Step(kFrame);
  EXPECT_EQ(copy->state(), kUp);
}

class TouchLookZoneTest : public TouchControlsTest {
 protected:
  // The base fixture is built first, so the canvas is there to hang the zone on.
  TouchLookZone* zone = world.CreateObject("LookZone", canvas)->AddComponent<TouchLookZone>();
};

TEST_F(TouchLookZoneTest, LookDeltaIsTheFramesDragTimesSmoothing) {
  zone->smoothing = 0.5f;
  // The two drags add up to (4, 2), which smoothing 0.5 turns into (2, 1).
  zone->Drag({3, 4});
  zone->Drag({1, -2});
  EXPECT_EQ(zone->lookDelta(), Vector2(0, 0)) << "not before the next frame";
  world.Step(kFrame);
  EXPECT_EQ(zone->lookDelta(), Vector2(2, 1));
  // Smoothing is applied on reading: the same (4, 2) now gives (8, 4) without a step. The vertical
  // flip below works the same way.
  zone->smoothing = 2;  // the player changes the sensitivity
  EXPECT_EQ(zone->lookDelta(), Vector2(8, 4));
  zone->invertVertical = true;
  EXPECT_EQ(zone->lookDelta(), Vector2(8, -4));
  world.Step(kFrame);
  EXPECT_EQ(zone->lookDelta(), Vector2(0, 0)) << "no drag this frame";
}

TEST_F(TouchLookZoneTest, AHiddenZoneDropsItsDrag) {
  zone->Drag({5, 5});
  world.Step(kFrame);
  canvas->SetActive(false);
  EXPECT_EQ(zone->lookDelta(), Vector2(0, 0));
  // A drag on a hidden zone is not kept for when it is shown again.
  zone->Drag({5, 5});
  canvas->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(zone->lookDelta(), Vector2(0, 0));

  // One bad coordinate refuses the whole drag, so y stays 0 as well.
  zone->Drag({std::numeric_limits<float>::quiet_NaN(), 1});
  world.Step(kFrame);
  EXPECT_EQ(zone->lookDelta(), Vector2(0, 0));
  EXPECT_EQ(log.Count("refused"), 1);
}

}  // namespace
}  // namespace engine
