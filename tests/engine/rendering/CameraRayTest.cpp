/*
 * Checks that turning a screen point into a ray and projecting a world point back to the screen
 * undo each other, and that the projected z is a depth. The fixture's camera is moved and rotated,
 * so neither direction can pass by ignoring the transform.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/CameraRay.h"

namespace engine {
namespace {

constexpr Vector2 kScreen{1600, 720};

// A turned, moved camera with a narrow view, so that a mix-up of axes or of the aspect shows.
class CameraRayTest : public ::testing::Test {
 protected:
  CameraRayTest() {
    camera_ = world_.CreateObject("Camera")->AddComponent<Camera>();
    camera_->SetFieldOfView(40);
    camera_->transform().SetPosition({3, 2, -5});
    camera_->transform().SetRotation(Quaternion::Euler(10, 35, 0));
  }

  World world_;
  Camera* camera_;
};

TEST_F(CameraRayTest, AWorldPointAlongTheRayThroughAScreenPointShowsAtThatPoint) {
  // The centre, two opposite corners and an off-centre point; a swapped axis or wrong aspect could
  // still pass at the centre alone.
  for (Vector2 pixel : {Vector2{800, 360}, Vector2{0, 0}, Vector2{1600, 720}, Vector2{1200, 100}}) {
    SCOPED_TRACE(testing::Message() << pixel.x << ", " << pixel.y);
    const Ray ray = ScreenPointToRay(*camera_, pixel, kScreen);
    // Two distances on one ray must land on the same pixel, since distance changes depth and not
    // screen position.
    for (float distance : {0.5f, 12.0f}) {
      const Vector3 shown = WorldToScreenPoint(*camera_, ray.origin + ray.direction * distance, kScreen);
      EXPECT_NEAR(shown.x, pixel.x, 0.05);
      EXPECT_NEAR(shown.y, pixel.y, 0.05);
      EXPECT_GT(shown.z, 0);
    }
  }
}

TEST_F(CameraRayTest, DepthIsTheDistanceAlongTheForwardAxisAndBehindTheCameraIsNotPositive) {
  const Vector3 forward = camera_->transform().forward();
  const Vector3 position = camera_->transform().position();
  // The last argument is the aspect; a point straight ahead stays at x 0.5 whatever its value.
  EXPECT_NEAR(WorldToViewportPoint(*camera_, position + forward * 7, 2).z, 7, 1e-4);
  EXPECT_NEAR(WorldToViewportPoint(*camera_, position + forward * 7, 2).x, 0.5, 1e-4);
  EXPECT_LT(WorldToViewportPoint(*camera_, position - forward * 7, 2).z, 0);
  // The camera's own position has no depth in front of it, so callers can test z > 0 before using
  // x and y.
  EXPECT_LE(WorldToViewportPoint(*camera_, position, 2).z, 0);
}

}  // namespace
}  // namespace engine
