/*
 * Drives the two ways of turning a showroom model, the spinning RotateObject and the dial-like
 * DragRotate, through simulated frames and pointer input. The fixture builds one model in front of
 * a camera, and each test adds the component it needs. Pointer helpers change the input and then
 * step a frame, so the components see a press, a drag and a release in separate frames. Turns are
 * compared as quaternions after those frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "game/menu/DragRotate.h"
#include "game/menu/RotateObject.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

void ExpectSameTurn(engine::Quaternion actual, engine::Quaternion expected) {
  // q and -q are the same turn.
  const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
  // For unit quaternions the dot product is the cosine of half the angle between them, so a
  // tolerance of 1e-5 accepts a difference of about half a degree.
  EXPECT_NEAR(std::abs(dot), 1, 1e-5f) << "angles " << actual.EulerAngles().x << ", " << actual.EulerAngles().y
                                       << ", " << actual.EulerAngles().z;
}

// A model 5 ahead of a camera at the origin, in the middle of a 200 x 100 screen, with a collider
// the pointer can grab.
class ShowroomRotationTest : public ::testing::Test {
 protected:
  ShowroomRotationTest() {
    engine::GameObject* view = world.CreateObject("Main Camera");
    view->SetTag("MainCamera");
    camera = view->AddComponent<engine::Camera>();
    world.Subsystem<engine::Screen>().SetSize({200, 100});
    model = world.CreateObject("Model");
    model->transform().SetPosition({0, 0, 5});
    model->AddComponent<engine::BoxCollider>(engine::Vector3{4, 4, 4});
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void Seconds(double seconds) {
    // The loop below stops 1e-9 early so that rounding in the summed frame times cannot add an
    // extra frame.
    const double until = world.time().time + seconds;
    while (world.time().time < until - 1e-9) world.Step(kFrame);
  }
  // The frame after the press must run before the pointer moves again, or press and drag would
  // fall into the same frame.
  void Press(engine::Vector2 at) {
    input.PointerMoved(at);
    input.PointerDown();
    Frames(1);
  }
  void DragTo(engine::Vector2 at) {
    input.PointerMoved(at);
    Frames(1);
  }
  void Release() {
    input.PointerUp();
    Frames(1);
  }

  engine::LogCapture log;
  engine::World world;
  // Bound to the world while the fixture is constructed, so it has to stay declared after it.
  engine::Input& input = world.Subsystem<engine::Input>();
  engine::Camera* camera = nullptr;
  engine::GameObject* model = nullptr;
};

TEST_F(ShowroomRotationTest, TheModelSpinsTenDegreesASecondAboutItsOwnZAxis) {
  model->transform().SetLocalEulerAngles({-90, 0, 0});
  model->AddComponent<RotateObject>();
  // 60 frames of 1/60 s make one second, hence 10 degrees. The expected product has the z turn on
  // the right, which applies it about the model's own axis, already tilted by -90.
  Frames(60);
  ExpectSameTurn(model->transform().localRotation(),
                 engine::Quaternion::Euler(-90, 0, 0) * engine::Quaternion::Euler(0, 0, 10));
}

TEST_F(ShowroomRotationTest, AHorizontalDragTurnsTheModelAndHoldsTheSpinUntilTheRelease) {
  auto* rotate = model->AddComponent<RotateObject>();
  // With no spin speed, a turn seen below can come from the drag alone.
  rotate->rotateSpeed = {0, 0, 0};
  Press({100, 50});
  DragTo({150, 50});  // 50 pixels: 5 units of "Mouse X", 1 degree
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion::AngleAxis(1, {0, -1, 0}));
  EXPECT_TRUE(rotate->spinHeld());
  Frames(3);
  EXPECT_TRUE(rotate->spinHeld()) << "holding still holds the spin too";
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion::AngleAxis(1, {0, -1, 0}));

  // At 60 degrees a second a running spin would add one degree a frame, so 30 frames without a
  // change show that it is held.
  rotate->rotateSpeed = {0, 60, 0};
  Frames(30);
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion::AngleAxis(1, {0, -1, 0}));
  Release();
  EXPECT_FALSE(rotate->spinHeld());
  // The release frame's spin of one degree about y undoes the drag's.
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion{});
}

TEST_F(ShowroomRotationTest, WithoutDoRotateNothingTurnsItButTheResetStillEasesToTheRestPose) {
  auto* rotate = model->AddComponent<RotateObject>();
  rotate->DoRotate = false;
  Press({100, 50});
  DragTo({190, 50});
  Frames(30);
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion{});
  EXPECT_FALSE(rotate->spinHeld());

  rotate->ResetRotation();
  // Two frames beyond the reset's length leave room for it to reach the rest pose.
  Seconds(RotateObject::kResetSeconds + 2 * kFrame);
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion::Euler(-90, 0, 0));
}

TEST_F(ShowroomRotationTest, ACompletedResetFreesASpinThatADragHeld) {
  auto* rotate = model->AddComponent<RotateObject>();
  // Calling the handler directly involves no pointer, so no release follows that could free the
  // spin before the reset does.
  rotate->OnMouseDrag();
  rotate->ResetRotation();
  Frames(1);
  EXPECT_TRUE(rotate->spinHeld()) << "the reset frees the spin only once it completes";
  Seconds(RotateObject::kResetSeconds);
  EXPECT_FALSE(rotate->spinHeld());
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ShowroomRotationTest, TheDialTurnsByThePointersAngleAroundTheModelWithoutAJumpWhenGrabbed) {
  auto* dial = model->AddComponent<DragRotate>();
  dial->cam = camera;
  model->transform().SetEulerAngles({0, 30, 0});
  // The model stands at the screen's centre (100, 50); the press is above it.
  Press({100, 70});
  DragTo({100, 70});
  // An unmoved drag sets the turn of a horizontal right vector: none.
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion{});

  DragTo({80, 50});  // a quarter turn anticlockwise on the screen
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion::AngleAxis(-90, engine::Vector3::Up()));
  Release();

  // Without a camera the model must keep the -90 degrees the last drag left. The Release above
  // ended that drag, so the next Press is a new grab.
  dial->cam = nullptr;
  Press({120, 50});
  DragTo({100, 30});
  ExpectSameTurn(model->transform().rotation(), engine::Quaternion::AngleAxis(-90, engine::Vector3::Up()));
  EXPECT_EQ(log.Lines().size(), 2u) << "the press and the drag each say there is no camera";
}

}  // namespace
}  // namespace game
