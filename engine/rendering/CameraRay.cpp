#include "engine/rendering/CameraRay.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"

namespace engine {

Ray ViewportPointToRay(const Camera& camera, Vector2 viewportPoint, float aspect) {
  const float halfHeight = std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f);
  const Vector3 local{(2 * viewportPoint.x - 1) * halfHeight * aspect, (2 * viewportPoint.y - 1) * halfHeight, 1};
  const Transform& view = camera.transform();
  return {view.position(), (view.rotation() * local).Normalized()};
}

Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint, Vector2 screenSize) {
  return ViewportPointToRay(camera, {screenPoint.x / screenSize.x, screenPoint.y / screenSize.y},
                            screenSize.x / screenSize.y);
}

}  // namespace engine
