/*
 * Places a follow camera behind a player soldier and compares its position, direction and field of
 * view with values worked out by hand. A frame blends the normal and zoomed states by the
 * controller's zoom amount, lets OnCameraState alter the result, then places the camera, with any
 * shake added as an offset. Changes to the target, the input or the states therefore show only
 * after a stepped frame. Shakes are tested for falloff, real-time decay and repeatability from the
 * world's seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Platform.h"
#include "engine/platform/Log.h"
#include "framework/ThirdPersonCamera.h"
#include "tests/framework/PlayerScene.h"

namespace framework {
namespace {

// Sets this frame's state as a game's scope view would: the pivot lowered and the view narrowed.
class ScopedCamera : public ThirdPersonCamera {
 public:
  // Off by default, so tests that leave it alone see the blended state unchanged.
  bool scoped = false;

 protected:
  void OnCameraState(CameraState& state) override {
    if (!scoped) return;
    state.vertical = 0.6f;
    // Relative to the blended value: 60 becomes 56, and a view of 4 degrees or less becomes
    // invalid, which the refusal test relies on.
    state.fieldOfView -= 4;
  }
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ThirdPersonCameraTest : public testing::PlayerScene<> {
 protected:
  ThirdPersonCameraTest() {
    follow = camera->gameObject().AddComponent<ScopedCamera>();
    follow->SetTarget(&player->transform());
    follow->SetController(controller);
    // In order: pivot height, offset to the right, distance behind the pivot and field of view.
    follow->SetNormalState({1.6f, 0.5f, 3, 60});
    follow->SetZoomedState({1.4f, 0.7f, 1, 40});
  }

  ScopedCamera* follow = nullptr;
};

TEST_F(ThirdPersonCameraTest, ItFollowsTheTargetBehindAndToTheSide) {
  player->transform().SetPosition({2, 0, 5});
  Frames(1);
  // From the target at (2, 0, 5): 2 + 0.5 to the right, 1.6 up and 5 - 3 behind.
  ExpectNear(camera->transform().position(), {2.5f, 1.6f, 2});
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);

  player->transform().SetPosition({0, 0, 0});
  player->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  Frames(1);
  SCOPED_TRACE("turned right, behind is -x and right is -z");
  ExpectNear(camera->transform().position(), {-3, 1.6f, -0.5f});
  ExpectNear(camera->transform().forward(), {1, 0, 0});
}

TEST_F(ThirdPersonCameraTest, TheInputsYawAndPitchTurnTheView) {
  follow->SetInput(input);
  input->SetPitch(-30);
  Frames(1);
  const engine::Vector3 forward = camera->transform().forward();
  // A pitch of -30 degrees gives the forward vector a height of sin 30 = 0.5.
  EXPECT_NEAR(forward.y, 0.5f, 1e-4f) << "negative pitch looks up";
  const engine::Vector3 pivot{0, 1.6f, 0};
  const engine::Vector3 right = camera->transform().right();
  // The side offset and the distance follow the turned view, so the camera swings around the pivot
  // instead of only tilting in place.
  ExpectNear(camera->transform().position(), pivot + right * 0.5f - forward * 3);
}

TEST_F(ThirdPersonCameraTest, ItBlendsToTheZoomedStateByTheZoomAmount) {
  controller->SetZoomInput(true);
  Frames(6);  // zoom amount 0.4
  ASSERT_NEAR(controller->zoomAmount(), 0.4f, 1e-4f);
  // Four tenths of the way from 60 to 40 is 52, and from 3 to 1 it is 2.2.
  EXPECT_NEAR(follow->state().fieldOfView, 52, 1e-3f);
  EXPECT_NEAR(follow->state().distance, 2.2f, 1e-4f);
  EXPECT_NEAR(camera->fieldOfView(), 52, 1e-3f);
  Frames(20);
  // An exact comparison: at full zoom the blend must give the zoomed state itself, with no
  // rounding left over.
  EXPECT_EQ(follow->state(), follow->zoomedState());
  ExpectNear(camera->transform().position(), {0.7f, 1.4f, -1});
}

TEST_F(ThirdPersonCameraTest, TheGameChangesTheStateBeforeTheCameraIsPlaced) {
  follow->scoped = true;
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 56);
  EXPECT_NEAR(camera->transform().position().y, 0.6f, 1e-5f);
  // The hook works on a copy. Were the lowered pivot written back, it would remain after the scope
  // closes.
  EXPECT_EQ(follow->normalState().vertical, 1.6f) << "only that frame's state changes";
}

// A shake's strength is its intensity over (1 + squared distance), falling linearly with time.
struct ShakeCase {
  float distance;
  float expectedStrength;
};

class ThirdPersonCameraShakeTest : public ThirdPersonCameraTest, public ::testing::WithParamInterface<ShakeCase> {};

// With intensity 2, a shake 3 m away has a strength of 2 / (1 + 9) = 0.2.
TEST_P(ThirdPersonCameraShakeTest, TheShakeFallsWithTheSquareOfTheDistanceAndWithTime) {
  // The camera must have been placed once, or the rest position would be the one from before it
  // followed the target.
  Frames(1);
  const engine::Vector3 rest = camera->transform().position();
  follow->Shake(rest + engine::Vector3{0, 0, GetParam().distance}, 2, 1);
  EXPECT_NEAR(follow->shakeStrength(), GetParam().expectedStrength, 1e-5f);
  float largest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    // Read before the step because strength only falls with time, which makes it an upper bound
    // for the offset on each axis in the coming frame.
    const float strength = follow->shakeStrength();
    Frames(1);
    const engine::Vector3 off = camera->transform().position() - rest;
    largest = std::max({largest, std::abs(off.x), std::abs(off.y), std::abs(off.z)});
    EXPECT_LE(std::max({std::abs(off.x), std::abs(off.y), std::abs(off.z)}), strength + 1e-5f);
  }
  // Without this, a camera that never moved would pass the bound above.
  EXPECT_GT(largest, 0);
  EXPECT_NEAR(follow->shakeStrength(), GetParam().expectedStrength / 2, 1e-4f) << "half way through";
  // Together with the loop this is 61 frames, just past the one-second duration, so the camera
  // must be back at rest.
  Frames(31);
  EXPECT_EQ(follow->shakeStrength(), 0);
  ExpectNear(camera->transform().position(), rest, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Falloff, ThirdPersonCameraShakeTest,
                         ::testing::Values(ShakeCase{0, 2}, ShakeCase{1, 1}, ShakeCase{3, 0.2f}));

TEST_F(ThirdPersonCameraTest, AShakeRunsInRealTime) {
  Frames(1);
  follow->Shake(camera->transform().position(), 1, 0.5f);
  // Scaled time stands still from here, yet 31 frames of real time outlast the half-second shake.
  world.SetTimeScale(0);
  Frames(31);
  EXPECT_EQ(follow->shakeStrength(), 0) << "a paused game does not hold the shake";
}

// The offsets of the first frames of a shake in a world seeded `seed`.
std::vector<engine::Vector3> ShakeOffsets(std::uint64_t seed) {
  // Each call builds its own world, so no random numbers drawn by an earlier shake can shift the
  // sequence.
  engine::World world(engine::Platform::Isolated(seed));
  engine::GameObject* target = world.CreateObject("Target");
  ThirdPersonCamera* camera = world.CreateObject("Camera")->AddComponent<ThirdPersonCamera>();
  camera->SetTarget(&target->transform());
  // Places the camera, so the offsets below are measured from its resting position.
  world.Step(1.0 / 60);
  const engine::Vector3 rest = camera->transform().position();
  camera->Shake(rest, 1, 1);
  std::vector<engine::Vector3> offsets;
  for (int frame = 0; frame < 5; ++frame) {
    world.Step(1.0 / 60);
    offsets.push_back(camera->transform().position() - rest);
  }
  return offsets;
}

TEST(ThirdPersonCameraSeedTest, TheSameSeedGivesTheSameShake) {
  EXPECT_EQ(ShakeOffsets(7), ShakeOffsets(7));
  EXPECT_NE(ShakeOffsets(7), ShakeOffsets(8));
}

TEST_F(ThirdPersonCameraTest, BadValuesAreRefusedWithALine) {
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One bad argument per call: a position that is not a number, a negative intensity and a zero
  // duration.
  follow->Shake({nan, 0, 0}, 1, 1);
  follow->Shake({}, -1, 1);
  follow->Shake({}, 1, 0);
  EXPECT_EQ(follow->shakeStrength(), 0);
  EXPECT_EQ(log.Count("ThirdPersonCamera refused a shake"), 3);

  const CameraState before = follow->normalState();
  // Refused for its negative distance, and the next one for its field of view of 180. Neither
  // replaces the stored state.
  follow->SetNormalState({1, 0, -1, 60});
  follow->SetZoomedState({1, 0, 1, 180});
  EXPECT_EQ(follow->normalState(), before);
  EXPECT_EQ(log.Count("ThirdPersonCamera normal state refused"), 1);
  EXPECT_EQ(log.Count("ThirdPersonCamera zoomed state refused"), 1);

  Frames(1);
  const engine::Vector3 placed = camera->transform().position();
  follow->scoped = true;
  // A field of view of 3 is accepted here, but the hook takes off 4 and leaves -1, so the refusal
  // comes only when the frame's state is checked. Both states get it, so the zoom amount makes no
  // difference.
  follow->SetNormalState({1.6f, 0.5f, 3, 3});
  follow->SetZoomedState({1.6f, 0.5f, 3, 3});
  Frames(1);
  EXPECT_TRUE(log.Contains("ThirdPersonCamera this frame's state refused"));
  EXPECT_EQ(camera->transform().position(), placed) << "a refused state does not move the camera";
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
}

}  // namespace
}  // namespace framework
