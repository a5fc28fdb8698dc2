#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Vector3.h"

namespace game {

// Turns a showroom model: a slow spin of its own, a turn that follows a horizontal drag across
// its collider, and an eased return to the rest pose. A drag holds the spin until the drag ends
// (the release on the object) or a reset completes, so the model stays where the player left it.
class RotateObject : public engine::Behaviour {
 public:
  static constexpr float kResetSeconds = 0.3f;

  static void Describe(engine::ComponentType::Builder& type);

  // Degrees per second about the local x, y and z axes.
  engine::Vector3 rotateSpeed{0, 0, 10};
  bool DoRotate = true;
  // Degrees per unit of the "Mouse X" axis.
  float rotationSpeed = 0.2f;

  // The spin is held by a drag.
  bool spinHeld() const { return isResetting; }

  void OnMouseDrag();
  void OnDragEnd();
  void ResetRotation();
  void ResetComplete();

  void Awake() override;
  void Update() override;

 private:
  bool isResetting = false;
};

}  // namespace game
