#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Vector2.h"

namespace engine {

// The part of the touch controls where a finger drags to aim. The SDL layer (or a script)
// reports each drag in screen pixels with Drag; the player's aim code reads lookDelta(), this
// frame's drag times `smoothing`, and zero in a frame without a drag. As with keys, what arrives
// between frames is the next frame's delta.
//
// Copying it (instantiating a template) copies `smoothing` and `invertVertical`, never a drag in
// progress.
class TouchLookZone : public Behaviour {
 public:
  // The scale of the mouse axes (Input::kDefaultMouseSensitivity), so aim code reads touch and
  // mouse alike until the game applies the player's setting.
  static constexpr float kDefaultSmoothing = 0.1f;

  static void Describe(ComponentType::Builder& type);

  TouchLookZone() = default;
  TouchLookZone(const TouchLookZone& other)
      : Behaviour(other), smoothing(other.smoothing), invertVertical(other.invertVertical) {}

  // The look sensitivity: look units per pixel dragged. The game sets it from its settings.
  float smoothing = kDefaultSmoothing;
  // A drag up then looks down, as some players prefer; also from the game's settings.
  bool invertVertical = false;

  // A drag that is not finite is refused with a log line; one on a zone that is not active and
  // enabled is dropped, since the finger is on a hidden control.
  void Drag(Vector2 delta);
  Vector2 lookDelta() const {
    return Vector2(frameDrag_.x, invertVertical ? -frameDrag_.y : frameDrag_.y) * smoothing;
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class TouchControls;
  void RollOver() {
    frameDrag_ = pendingDrag_;
    pendingDrag_ = {};
  }

  Vector2 pendingDrag_;
  Vector2 frameDrag_;
};

}  // namespace engine
