/*
 * Converts between screen positions and world space for a perspective camera, in both directions.
 * Both use the view plane at distance 1 in front of the camera, whose half height comes from the
 * vertical field of view and whose half width is that times the aspect ratio.
 */
#include "engine/rendering/CameraRay.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"

namespace engine {

namespace {

// Dividing by 360 halves the angle and converts it to radians in one step: 60 degrees gives
// tan(30°), about 0.577.
float HalfHeight(const Camera& camera) { return std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f); }

}  // namespace

Ray ViewportPointToRay(const Camera& camera, Vector2 viewportPoint, float aspect) {
  const float halfHeight = HalfHeight(camera);
  // Maps 0..1 to -1..1 and scales it to the view plane. With 60 degrees and aspect 2, the point
  // (1, 1) gives (1.155, 0.577, 1), and (0.5, 0.5) gives straight ahead.
  const Vector3 local{(2 * viewportPoint.x - 1) * halfHeight * aspect, (2 * viewportPoint.y - 1) * halfHeight, 1};
  const Transform& view = camera.transform();
  return {view.position(), (view.rotation() * local).Normalized()};
}

Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint, Vector2 screenSize) {
  return ViewportPointToRay(camera, {screenPoint.x / screenSize.x, screenPoint.y / screenSize.y},
                            screenSize.x / screenSize.y);
}

std::optional<Vector2> WorldToScreenPoint(const Camera& camera, Vector3 worldPoint, Vector2 screenSize) {
  const Transform& view = camera.transform();
  const Vector3 local = view.rotation().Inverse() * (worldPoint - view.position());
  // A point level with the camera would divide by zero, and one behind it would appear mirrored on
  // the screen.
  if (local.z <= 0) return std::nullopt;
  const float halfHeight = HalfHeight(camera);
  const float aspect = screenSize.x / screenSize.y;
  // Undoes the mapping of ViewportPointToRay. Points outside the view are not clamped, so the
  // result can lie beyond the screen's edges.
  const float viewportX = (local.x / local.z / (halfHeight * aspect) + 1) / 2;
  const float viewportY = (local.y / local.z / halfHeight + 1) / 2;
  return Vector2{viewportX * screenSize.x, viewportY * screenSize.y};
}

}  // namespace engine
