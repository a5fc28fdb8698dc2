#include "engine/rendering/CameraRay.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"

namespace engine {

namespace {

// Half the picture's height at a distance of 1 in front of the camera.
float HalfHeight(const Camera& camera) { return std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f); }

}  // namespace

Ray ViewportPointToRay(const Camera& camera, Vector2 viewportPoint, float aspect) {
  const float halfHeight = HalfHeight(camera);
  const Vector3 local{(2 * viewportPoint.x - 1) * halfHeight * aspect, (2 * viewportPoint.y - 1) * halfHeight, 1};
  const Transform& view = camera.transform();
  return {view.position(), (view.rotation() * local).Normalized()};
}

Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint, Vector2 screenSize) {
  return ViewportPointToRay(camera, {screenPoint.x / screenSize.x, screenPoint.y / screenSize.y},
                            screenSize.x / screenSize.y);
}

Vector3 WorldToViewportPoint(const Camera& camera, Vector3 worldPoint, float aspect) {
  const Transform& view = camera.transform();
  const Vector3 local = view.rotation().Inverse() * (worldPoint - view.position());
  if (local.z <= 0) return {0, 0, local.z};
  const float halfHeight = HalfHeight(camera);
  return {(local.x / (local.z * halfHeight * aspect) + 1) / 2, (local.y / (local.z * halfHeight) + 1) / 2, local.z};
}

Vector3 WorldToScreenPoint(const Camera& camera, Vector3 worldPoint, Vector2 screenSize) {
  const Vector3 viewport = WorldToViewportPoint(camera, worldPoint, screenSize.x / screenSize.y);
  return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.z};
}

}  // namespace engine
