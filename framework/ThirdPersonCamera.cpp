/*
 * Places the camera each LateUpdate from a blended state, and guards that state at both ends.
 * Scene fields and setters pass one check before they reach the normal or zoomed state, and the
 * blend is checked again because OnCameraState may have changed it. Shake only queues a run;
 * ShakeOffset, called once for each frame that places the camera, turns the queue into an offset
 * and moves its time on.
 */
#include "framework/ThirdPersonCamera.h"

#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Finite.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "framework/CharacterController.h"
#include "framework/PlayerInput.h"

namespace framework {

void ThirdPersonCamera::Describe(engine::ComponentType::Builder& type) {
  type.Field<&ThirdPersonCamera::target_>("target")
      .Field<&ThirdPersonCamera::controller_>("controller")
      .Field<&ThirdPersonCamera::input_>("input")
      .Field<&ThirdPersonCamera::camera_>("camera")  // the Camera on this object when absent
      .Field<&ThirdPersonCamera::SetVertical>("vertical")  // these four: the normal state
      .Field<&ThirdPersonCamera::SetSide>("side")
      .Field<&ThirdPersonCamera::SetDistance>("distance")
      .Field<&ThirdPersonCamera::SetFieldOfView>("fieldOfView")
      .Field<&ThirdPersonCamera::SetZoomVertical>("zoomVertical")  // zoom...: the zoomed state
      .Field<&ThirdPersonCamera::SetZoomSide>("zoomSide")
      .Field<&ThirdPersonCamera::SetZoomDistance>("zoomDistance")
      .Field<&ThirdPersonCamera::SetZoomFieldOfView>("zoomFieldOfView");
}

void ThirdPersonCamera::SetController(engine::Handle<CharacterController> controller) { controller_ = controller; }

void ThirdPersonCamera::SetInput(engine::Handle<PlayerInput> input) { input_ = input; }

// The finite test is needed beside the ranges: an infinite distance would pass `>= 0`, and
// vertical and side have no range of their own. `which` only names the state or field in the log
// line.
bool ThirdPersonCamera::Accept(const CameraState& state, const char* which) const {
  const bool finite = std::isfinite(state.vertical) && std::isfinite(state.side) && std::isfinite(state.distance) &&
                      std::isfinite(state.fieldOfView);
  if (finite && state.distance >= 0 && state.fieldOfView > 0 && state.fieldOfView < 180) return true;
  engine::log::Error(std::string("ThirdPersonCamera ") + which + " state refused: distance " +
                     std::to_string(state.distance) + " must be 0 or more, fieldOfView " +
                     std::to_string(state.fieldOfView) + " within 0..180, every value finite");
  return false;
}

void ThirdPersonCamera::SetNormalState(const CameraState& state) {
  if (Accept(state, "normal")) normal_ = state;
}

void ThirdPersonCamera::SetZoomedState(const CameraState& state) {
  if (Accept(state, "zoomed")) zoomed_ = state;
}

// Tries the value on a copy, so that a refused one leaves the state as it was. The whole state is
// checked, not just the changed member.
void ThirdPersonCamera::SetField(CameraState& state, float CameraState::*value, float given, const char* which) {
  CameraState changed = state;
  changed.*value = given;
  if (!Accept(changed, which)) return;
  state = changed;
}

void ThirdPersonCamera::Shake(engine::Vector3 position, float intensity, float duration) {
  if (!IsFinite(position) || !std::isfinite(intensity) || intensity < 0 || !std::isfinite(duration) || duration <= 0) {
    engine::log::Error("ThirdPersonCamera refused a shake: the position must be finite, the intensity " +
                       std::to_string(intensity) + " 0 or more and the duration " + std::to_string(duration) +
                       " above 0");
    return;
  }
  // The strength is fixed here, from where the camera stands now; moving later does not change it.
  // An intensity of 2 at 3 units away gives 2 / (1 + 9) = 0.2.
  const float squaredDistance = (position - transform().position()).SqrMagnitude();
  shakes_.push_back({intensity / (1 + squaredDistance), duration, 0});
}

float ThirdPersonCamera::shakeStrength() const {
  float total = 0;
  // A strength of 0.2 with 0.5 of 2 seconds gone counts as 0.15. Shake lets in only durations
  // above 0, so the division holds.
  for (const ShakeRun& shake : shakes_) total += shake.strength * (1 - shake.elapsed / shake.duration);
  return total;
}

void ThirdPersonCamera::Awake() {
  // A camera given by the scene or by SetCamera beforehand is kept.
  if (!camera_) camera_ = gameObject().GetComponent<engine::Camera>();
}

engine::Quaternion ThirdPersonCamera::ViewRotation(const engine::Transform& target) const {
  if (const PlayerInput* input = input_.get()) return engine::Quaternion::Euler(input->pitch(), input->yaw(), 0);
  return target.rotation();
}

void ThirdPersonCamera::LateUpdate() {
  const CharacterController* controller = controller_.get();
  // Without a controller the amount is 0, which is the normal state.
  CameraState state = Blend(normal_, zoomed_, controller ? controller->zoomAmount() : 0);
  OnCameraState(state);
  const engine::Transform* target = target_.get();
  // Leaving here keeps the camera's last place and state_, and the shakes do not age, since
  // ShakeOffset is not reached.
  if (!target || !Accept(state, "this frame's")) return;
  state_ = state;
  const engine::Quaternion view = ViewRotation(*target);
  const engine::Vector3 pivot = target->position() + engine::Vector3::Up() * state.vertical;
  // Side and distance follow the view, but the height is along the world's up, so looking up or
  // down does not move the pivot. With side 0.6 and distance 1.2 the camera sits 0.6 right of the
  // pivot and 1.2 behind it.
  const engine::Vector3 place = pivot + view * engine::Vector3::Right() * state.side - view * engine::Vector3::Forward() * state.distance;
  transform().SetPosition(place + ShakeOffset());
  transform().SetRotation(view);
  if (engine::Camera* camera = camera_.get()) camera->SetFieldOfView(state.fieldOfView);
}

engine::Vector3 ThirdPersonCamera::ShakeOffset() {
  // Taken before the time moves on, so a new shake is first felt at full strength.
  const float strength = shakeStrength();
  const float step = time().unscaledDeltaTime;
  for (ShakeRun& shake : shakes_) shake.elapsed += step;
  // Ended runs must go before the next sum: past its duration a run's share would turn negative
  // and weaken the others.
  std::erase_if(shakes_, [](const ShakeRun& shake) { return shake.elapsed >= shake.duration; });
  // Returning before the draws leaves the world's random sequence untouched while nothing shakes.
  if (strength <= 0) return {};
  engine::Random& random = world()->random();
  const float x = random.Range(-strength, strength);
  const float y = random.Range(-strength, strength);
  const float z = random.Range(-strength, strength);
  return {x, y, z};
}

}  // namespace framework
