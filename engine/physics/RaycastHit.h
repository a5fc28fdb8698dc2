#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;

// What a ray met. The pointers are valid for the call that returned the hit; keep a Handle to
// hold on to either.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 point;
  // The surface's outward normal at `point`.
  Vector3 normal;
  // From the ray's origin to `point`.
  float distance = 0;
};

}  // namespace engine
