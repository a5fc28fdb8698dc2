#pragma once


#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

// A ray into the world: from `origin` along the unit vector `direction`.
struct Ray {
  Vector3 origin;
  Vector3 direction;
};

// The ray from the camera's position through a point of its picture. A viewport point runs from
// (0, 0) at the bottom-left corner to (1, 1) at the top-right; `aspect` is the picture's width over
// its height (the field of view is vertical). The centre (0.5, 0.5) is the camera's forward axis.
Ray ViewportPointToRay(const Camera& camera, Vector2 viewportPoint, float aspect);
// The same for a point in screen pixels (bottom-left origin, y up, as engine::Input reports the
// pointer) on a screen of `screenSize` pixels.
Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint, Vector2 screenSize);
// Where a world point shows in the camera's picture, the inverse of the two above: x and y as a
// viewport or screen point, z its distance in front of the camera along the forward axis. A point
// with z of 0 or less is beside or behind the camera and shows nowhere; its x and y say nothing.
Vector3 WorldToViewportPoint(const Camera& camera, Vector3 worldPoint, float aspect);
Vector3 WorldToScreenPoint(const Camera& camera, Vector3 worldPoint, Vector2 screenSize);

}  // namespace engine
