#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"

namespace engine {

// A viewpoint from which the world is drawn, looking along its object's forward axis. The camera
// that draws is the one Cameras::Active() names: the most recently enabled camera marked
// takeOver (as the bullet camera is), else the camera on the object tagged "MainCamera".
// Settings that would make no picture (a field of view outside 0..180 degrees, a near plane that
// is not positive or not in front of the far one) are refused with a log line.
class Camera : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  float fieldOfView() const { return fieldOfView_; }
  // Vertical, in degrees.
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance);
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance);
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  bool takeOver() const { return takeOver_; }
  void SetTakeOver(bool takeOver) { takeOver_ = takeOver; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  bool takeOver_ = false;
};

}  // namespace engine
