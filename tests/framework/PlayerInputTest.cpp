/*
 * Plays touch presses, look-zone drags and box obstacles against a live player soldier, then reads
 * what its input handed to the controller and where its aim ended. A test arranges the scene,
 * steps the world and compares public state afterwards. Press and Release step one frame
 * themselves, so an expectation straight after them already sees the result, while other changes
 * need a call to Frames first. Buttons and aim obstacles are table-driven; holding, turning,
 * refused values and a lost camera or controller have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/TouchLookZone.h"
#include "engine/platform/Log.h"
#include "tests/framework/PlayerScene.h"

namespace framework {
namespace {

using PlayerInputTest = testing::PlayerScene<>;

// One step of a button sequence and the controller inputs expected after it.
struct ButtonStep {
  const char* button;
  bool press;
  // The whole expected state after the step's frame, not just what changed, so a row also catches
  // an input that was wrongly set or cleared by another button.
  bool fire, zoom, block, scope, grenade;
};

struct ButtonCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  // Weapon slot equipped before the first step: 1 is the assault rifle, 2 the sniper rifle.
  int slot;
  std::vector<ButtonStep> steps;
};

// Inside namespace framework, testing means framework::testing, so GoogleTest's own names need the
// leading ::.
class PlayerInputButtonsTest : public PlayerInputTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PlayerInputButtonsTest, PressesSetAndReleasesClearTheControllerInputs) {
  const ButtonCase& c = GetParam();
  controller->Equip(c.slot);
  // The steps share one scene, so a button pressed in one row stays down in the following rows
  // until a row releases it.
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const ButtonStep& step = c.steps[i];
    if (step.press) {
      Press(step.button);
    } else {
      Release(step.button);
    }
    // Names the failing step, since the five expectations below are the same lines for every step.
    SCOPED_TRACE(std::string("step ") + std::to_string(i) + (step.press ? " press " : " release ") + step.button);
    EXPECT_EQ(controller->fireInput(), step.fire);
    EXPECT_EQ(controller->zoomInput(), step.zoom);
    EXPECT_EQ(controller->blockInput(), step.block);
    EXPECT_EQ(controller->scopeInput(), step.scope);
    EXPECT_EQ(controller->grenadeInput(), step.grenade);
  }
}

// Fire depends on the weapon. In slot 1 it raises zoom with it. In slot 2 it leaves zoom as it
// was, unless scope is on: Scope, Zoom, Fire ends with fire and scope true and zoom false.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PlayerInputButtonsTest,
    ::testing::Values(
        ButtonCase{"AssaultFireAlsoZoomsAndReleaseClearsBoth", 1,
                   {{"Fire", true, true, true, false, false, false}, {"Fire", false, false, false, false, false, false}}},
        ButtonCase{"SniperFireLeavesZoomAloneWhileNotScoping", 2,
                   {{"Fire", true, true, false, false, false, false},
                    {"Fire", false, false, false, false, false, false},
                    {"Zoom", true, false, true, false, false, false},
                    {"Fire", true, true, true, false, false, false}}},
        ButtonCase{"SniperFireClearsZoomWhileScoping", 2,
                   {{"Scope", true, false, false, false, true, false},
                    {"Zoom", true, false, true, false, true, false},
                    {"Fire", true, true, false, false, true, false}}},
        ButtonCase{"ZoomBlockScopeAndGrenadeFollowTheirButtons", 1,
                   {{"Zoom", true, false, true, false, false, false},
                    {"Block", true, false, true, true, false, false},
                    {"Zoom", false, false, false, true, false, false},
                    {"Block", false, false, false, false, false, false},
                    {"Scope", true, false, false, false, true, false},
                    {"Scope", false, false, false, false, false, false},
                    {"Grenade", true, false, false, false, false, true},
                    {"Grenade", false, false, false, false, false, false}}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// Ten frames pass without a new touch event, so an input rebuilt from events alone in each frame
// would drop to false here.
TEST_F(PlayerInputTest, AHeldButtonKeepsItsInputUntilReleased) {
  Press("Fire");
  Frames(10);
  EXPECT_TRUE(controller->fireInput()) << "only the press and the release change an input";
  Release("Fire");
  EXPECT_FALSE(controller->fireInput());
}

// What stands 10 m ahead of the camera and 2 m in front of a wall 14 m ahead, and where the aim
// ends: on the wall (z 13.5) when the thing in front does not count as static.
struct AimCase {
  const char* name;
  const char* inFront;  // "none", "solid", "trigger", "dynamic", "kinematic"
  bool wall;
  float expectedZ;
  bool expectHit;
};

class PlayerInputAimTest : public PlayerInputTest, public ::testing::WithParamInterface<AimCase> {};

// The soldier stands at the origin, between the camera at z -4 and the boxes, so its own body must
// not stop the aim.
TEST_P(PlayerInputAimTest, TheAimPointIsTheClosestStaticHitOrTheFarPoint) {
  const AimCase& c = GetParam();
  // Boxes are 1 m deep, so the face towards the camera lies at 10 - 0.5 = 9.5. At 6 m high and
  // centred on y 0 they reach up to 3, above the 1.5 m eye line.
  if (c.wall) PlaceBox("Wall", {0, 0, 10});
  const std::string inFront = c.inFront;
  if (inFront != "none") {
    engine::GameObject* box = PlaceBox("InFront", {0, 0, 8});
    if (inFront == "trigger") box->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    if (inFront == "dynamic" || inFront == "kinematic") {
      engine::Rigidbody* body = box->AddComponent<engine::Rigidbody>();
      // Without this the dynamic box would start to fall during the frame that measures the aim.
      body->SetUseGravity(false);
      body->SetIsKinematic(inFront == "kinematic");
    }
  }
  // With nothing hit, the aim ends this far along the view: -4 + 50 = 46.
  input->aimRange = 50;
  Frames(1);
  EXPECT_EQ(input->aimHitSomething(), c.expectHit);
  EXPECT_NEAR(input->aimPoint().z, c.expectedZ, 1e-3f);
  EXPECT_NEAR(input->aimPoint().x, 0, 1e-4f);
  EXPECT_NEAR(input->aimPoint().y, kEyeHeight, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Aim, PlayerInputAimTest,
    ::testing::Values(AimCase{"OpenSkyGivesTheFarPoint", "none", false, PlayerInputTest::kCameraBack + 50, false},
                      AimCase{"AWallPastThePlayersOwnBody", "none", true, 9.5f, true},
                      AimCase{"ASolidBoxInFront", "solid", true, 7.5f, true},
                      AimCase{"AKinematicBodyCountsAsStatic", "kinematic", true, 7.5f, true},
                      AimCase{"ATriggerIsLookedThrough", "trigger", true, 9.5f, true},
                      AimCase{"ADynamicBodyIsLookedThrough", "dynamic", true, 9.5f, true}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, TheAimFollowsTheCameraEveryFrame) {
  PlaceBox("Wall", {0, 0, 10});
  Frames(1);
  // Proves the wall was hit first, so that the miss below can only come from turning the camera.
  ASSERT_NEAR(input->aimPoint().z, 9.5f, 1e-3f);
  camera->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
  Frames(1);
  EXPECT_FALSE(input->aimHitSomething()) << "behind the camera is open";
  // Looking along -z, the far point lies aimRange behind the camera's own position.
  EXPECT_NEAR(input->aimPoint().z, kCameraBack - input->aimRange, 1e-2f);
}

TEST_F(PlayerInputTest, TheLookZoneTurnsTheAimWithinItsLimits) {
  engine::TouchLookZone* zone = world.CreateObject("LookZone")->AddComponent<engine::TouchLookZone>();
  // Half of a drag is applied: 40 across gives a yaw of 20 and 10 up gives a pitch of -5.
  zone->smoothing = 0.5f;
  input->SetLookZone(zone);
  input->SetMinYaw(-30);
  input->SetMaxYaw(45);
  input->SetMinPitch(-20);
  input->SetMaxPitch(10);

  zone->Drag({40, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(input->yaw(), 20);
  EXPECT_FLOAT_EQ(input->pitch(), -5) << "dragging up looks up";
  EXPECT_NEAR(player->transform().eulerAngles().y, 20, 1e-3f) << "the soldier faces the aim";

  // Half of 200 would take yaw from 20 to 120 and pitch from -5 to -105, so both stop at their
  // limits, 45 and -20. The opposite drag then tests the other two limits.
  zone->Drag({200, 200});
  Frames(1);
  EXPECT_FLOAT_EQ(input->yaw(), 45);
  EXPECT_FLOAT_EQ(input->pitch(), -20);
  zone->Drag({-400, -400});
  Frames(1);
  EXPECT_FLOAT_EQ(input->yaw(), -30);
  EXPECT_FLOAT_EQ(input->pitch(), 10);
  // Turns the soldier from outside, to show that a frame without a drag does not write the yaw
  // back onto it.
  player->transform().SetRotation(engine::Quaternion::Euler(0, 5, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(input->yaw(), -30) << "no drag, no turn";
  EXPECT_NEAR(player->transform().eulerAngles().y, 5, 1e-3f) << "nor is the soldier turned back";
}

// A refused value leaves the earlier one in place instead of being clamped: 120 does not become
// 90, and maxPitch stays 60.
TEST_F(PlayerInputTest, BadValuesAreRefusedWithALine) {
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  input->SetMaxPitch(120);
  input->SetYaw(nan);
  input->SetMinYaw(-400);
  EXPECT_EQ(input->maxPitch(), 60);
  EXPECT_EQ(input->yaw(), 0);
  EXPECT_EQ(input->minYaw(), -180);
  EXPECT_TRUE(log.Contains("PlayerInput maxPitch 120.000000 refused: it must be within -90..90"));
  EXPECT_EQ(log.Count("PlayerInput yaw"), 1);
  EXPECT_EQ(log.Count("PlayerInput minYaw"), 1);
}

TEST_F(PlayerInputTest, WithoutACameraTheAimStaysAndWithoutAControllerNoButtonCounts) {
  PlaceBox("Wall", {0, 0, 10});
  Frames(1);
  // Capturing starts after the first frame, so only lines logged once the camera is gone count.
  engine::LogCapture log;
  world.Destroy(&camera->gameObject());
  // This object has a PlayerInput but no controller, and it takes part in the frames below,
  // including the Fire press.
  PlayerInput* lone = world.CreateObject("Lone")->AddComponent<PlayerInput>();
  Frames(1);
  Press("Fire");
  // The last aim point is kept when there is no camera left to aim from.
  EXPECT_NEAR(input->aimPoint().z, 9.5f, 1e-3f);
  EXPECT_EQ(lone->controller(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace framework
