#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "framework/CameraState.h"

namespace framework {

class CharacterController;
class PlayerInput;

// The camera behind the player. Each LateUpdate it blends its normal state into its zoomed state
// by the controller's zoom amount, lets the game change that frame's state (OnCameraState), then
// sits `distance` behind and `side` to the right of a pivot `vertical` above the target, looking
// along the PlayerInput's yaw and pitch (the target's own rotation without one), with the state's
// field of view on its Camera. Shakes move it off that place: each one's strength is its
// intensity over (1 + the squared distance from the camera to where it happened), falling
// linearly to nothing over its duration in real time, so a pause does not freeze one; the
// offsets come from the world's random numbers, so the same seed gives the same shake.
class ThirdPersonCamera : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  engine::Transform* target() const { return target_.get(); }
  void SetTarget(engine::Handle<engine::Transform> target) { target_ = target; }
  CharacterController* controller() const { return controller_.get(); }
  void SetController(engine::Handle<CharacterController> controller);
  PlayerInput* input() const { return input_.get(); }
  void SetInput(engine::Handle<PlayerInput> input);
  engine::Camera* camera() const { return camera_.get(); }
  void SetCamera(engine::Handle<engine::Camera> camera) { camera_ = camera; }

  const CameraState& normalState() const { return normal_; }
  const CameraState& zoomedState() const { return zoomed_; }
  // Each is refused whole, with a log line, unless its distance is 0 or more, its field of view
  // within 0..180 (above 0) and every value finite.
  void SetNormalState(const CameraState& state);
  void SetZoomedState(const CameraState& state);
  // The state the camera was last placed by, after the game's changes.
  const CameraState& state() const { return state_; }

  // Shakes the camera for `duration` seconds; refused, with a log line, unless the position is
  // finite, the intensity 0 or more and the duration above 0.
  void Shake(engine::Vector3 position, float intensity, float duration);
  // The summed strength of the running shakes: how far, at most, the camera moves off along each
  // axis this frame.
  float shakeStrength() const;

  void Awake() override;
  void LateUpdate() override;

 protected:
  // Each frame with the blended state, before the camera is placed by it.
  virtual void OnCameraState(CameraState& /*state*/) {}

 private:
  struct ShakeRun {
    float strength;
    float duration;
    float elapsed;
  };

  bool Accept(const CameraState& state, const char* which) const;
  engine::Quaternion ViewRotation(const engine::Transform& target) const;
  engine::Vector3 ShakeOffset();
  void SetField(CameraState& state, float CameraState::*value, float given, const char* which);

  void SetVertical(float value) { SetField(normal_, &CameraState::vertical, value, "vertical"); }
  void SetSide(float value) { SetField(normal_, &CameraState::side, value, "side"); }
  void SetDistance(float value) { SetField(normal_, &CameraState::distance, value, "distance"); }
  void SetFieldOfView(float value) { SetField(normal_, &CameraState::fieldOfView, value, "fieldOfView"); }
  void SetZoomVertical(float value) { SetField(zoomed_, &CameraState::vertical, value, "zoomVertical"); }
  void SetZoomSide(float value) { SetField(zoomed_, &CameraState::side, value, "zoomSide"); }
  void SetZoomDistance(float value) { SetField(zoomed_, &CameraState::distance, value, "zoomDistance"); }
  void SetZoomFieldOfView(float value) { SetField(zoomed_, &CameraState::fieldOfView, value, "zoomFieldOfView"); }

  engine::Handle<engine::Transform> target_;
  engine::Handle<CharacterController> controller_;
  engine::Handle<PlayerInput> input_;
  engine::Handle<engine::Camera> camera_;
  CameraState normal_;
  CameraState zoomed_{1.6f, 0.6f, 1.2f, 40};
  CameraState state_;
  std::vector<ShakeRun> shakes_;
};

}  // namespace framework
