/*
 * Turns touch input into an aim and into the inputs of a CharacterController. Update runs its
 * steps in a fixed order: the drag turns the character, a ray from the camera finds the aim point,
 * and the buttons go to the controller if there is one. Buttons act on their edges: a press or a
 * release changes an input, and in between the controller's own value stands, so the controller
 * holds the state from frame to frame.
 */
#include "framework/PlayerInput.h"

#include "engine/physics/LayerMaskReader.h"
#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"
#include "framework/CharacterController.h"
#include "framework/Gun.h"

namespace framework {
namespace {

// NaN and infinity are turned away before the range is compared. The limit is cast to int so that
// the message reads 360 rather than 360.000000.
bool AcceptAngle(float degrees, float limit, const char* what) {
  if (std::isfinite(degrees) && std::abs(degrees) <= limit) return true;
  const std::string bound = std::to_string(static_cast<int>(limit));
  return engine::check::Refuse(std::string("PlayerInput ") + what, degrees, "within -" + bound + ".." + bound);
}

// std::clamp is undefined when its lower bound exceeds its upper one, so the bounds are sorted
// first: limits given as 60 and -60 still bring 75 down to 60.
float ClampBetween(float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }

// Static for the aim: solid, and either not carried by a body or carried by one that does not
// move by physics.
bool IsStatic(const engine::Collider& collider) {
  if (collider.isTrigger()) return false;
  const engine::Rigidbody* body = collider.attachedRigidbody();
  return !body || body->isKinematic();
}

// The release is tested last, so a tap that starts and ends within one frame leaves the input
// false. With neither edge the input keeps its value.
void SetFromButton(engine::ButtonState button, bool& input) {
  if (button.pressedThisFrame) input = true;
  if (button.releasedThisFrame) input = false;
}

}  // namespace

void PlayerInput::Describe(engine::ComponentType::Builder& type) {
  type.Field<&PlayerInput::controller_>("controller")  // the one on this object when absent
      .Field<&PlayerInput::aimCamera_>("aimCamera")  // aims along it; "MainCamera" when absent
      .Field<&PlayerInput::lookZone_>("lookZone")
      .Field<&PlayerInput::aimRange>("aimRange").Above(0, "finite and above 0")
      .Field<&PlayerInput::SetYaw>("yaw")
      .Field<&PlayerInput::SetPitch>("pitch")
      .Field<&PlayerInput::SetMinYaw>("minYaw")
      .Field<&PlayerInput::SetMaxYaw>("maxYaw")
      .Field<&PlayerInput::SetMinPitch>("minPitch")
      .Field<&PlayerInput::SetMaxPitch>("maxPitch")
      .Field<&PlayerInput::SetFireButton>("fireButton")
      .Field<&PlayerInput::SetZoomButton>("zoomButton")
      .Field<&PlayerInput::SetBlockButton>("blockButton")
      .Field<&PlayerInput::SetScopeButton>("scopeButton")
      .Field<&PlayerInput::SetGrenadeButton>("grenadeButton");
}

void PlayerInput::SetController(engine::Handle<CharacterController> controller) { controller_ = controller; }

// Stores the angle without turning the character; the rotation is applied in LookStep at the next
// drag.
void PlayerInput::SetYaw(float degrees) {
  if (AcceptAngle(degrees, 360, "yaw")) yaw_ = ClampBetween(degrees, minYaw_, maxYaw_);
}

void PlayerInput::SetPitch(float degrees) {
  if (AcceptAngle(degrees, 90, "pitch")) pitch_ = ClampBetween(degrees, minPitch_, maxPitch_);
}

// The current yaw is not clamped again here; it meets the new limit at the next SetYaw or drag.
// The other three limits work the same way.
void PlayerInput::SetMinYaw(float degrees) {
  if (AcceptAngle(degrees, 360, "minYaw")) minYaw_ = degrees;
}

void PlayerInput::SetMaxYaw(float degrees) {
  if (AcceptAngle(degrees, 360, "maxYaw")) maxYaw_ = degrees;
}

void PlayerInput::SetMinPitch(float degrees) {
  if (AcceptAngle(degrees, 90, "minPitch")) minPitch_ = degrees;
}

void PlayerInput::SetMaxPitch(float degrees) {
  if (AcceptAngle(degrees, 90, "maxPitch")) maxPitch_ = degrees;
}

void PlayerInput::Awake() {
  // A controller already set, by the scene or by SetController, takes precedence over the one on
  // this object.
  if (!controller_) controller_ = gameObject().GetComponent<CharacterController>();
}

void PlayerInput::Update() {
  LookStep();
  AimStep();
  if (CharacterController* controller = controller_.get()) OnAttackStep(*controller);
}

void PlayerInput::LookStep() {
  const engine::TouchLookZone* zone = lookZone_.get();
  if (!zone || !zone->isActiveAndEnabled()) return;
  const engine::Vector2 look = zone->lookDelta();
  // Without a drag the character keeps whatever turn the motor gave it.
  if (look == engine::Vector2{}) return;
  // Dragging up looks up, which is negative pitch.
  yaw_ = ClampBetween(yaw_ + look.x, minYaw_, maxYaw_);
  pitch_ = ClampBetween(pitch_ - look.y, minPitch_, maxPitch_);
  // Only yaw turns the object, which keeps it upright; pitch is just stored for whoever reads
  // pitch().
  transform().SetRotation(engine::Quaternion::Euler(0, yaw_, 0));
}

engine::Transform* PlayerInput::FindAimCamera() {
  // The search by tag runs only while the handle is empty, and its result is kept for later
  // frames.
  if (!aimCamera_) {
    if (engine::GameObject* camera = world()->FindWithTag("MainCamera")) aimCamera_ = &camera->transform();
  }
  return aimCamera_.get();
}

// The camera is placed in LateUpdate, so this frame's aim follows where it was last placed.
void PlayerInput::AimStep() {
  const engine::Transform* camera = FindAimCamera();
  // Without a camera the previous aim point and hit flag stay as they were.
  if (!camera) return;
  const engine::Vector3 origin = camera->position();
  const engine::Vector3 direction = camera->forward();
  // The far point is set first and stands unless the loop below finds a static hit.
  aimPoint_ = origin + direction * aimRange;
  aimHit_ = false;
  // One closest hit would not do, since it may be the player or a moving body that has to be
  // skipped. The loop stops at the first static hit, so it depends on the hits being ordered
  // nearest first.
  world()->Subsystem<engine::PhysicsWorld>().RaycastAll(origin, direction, aimRange, aimHits_, engine::LayerMask::All(),
                                                        engine::QueryTriggers::Ignore);
  for (const engine::RaycastHit& hit : aimHits_) {
    // The player's own body stands between a camera behind it and what it aims at.
    if (hit.gameObject->IsInSubtreeOf(gameObject()) || !IsStatic(*hit.collider)) continue;
    aimPoint_ = hit.point;
    aimHit_ = true;
    return;
  }
}

engine::ButtonState PlayerInput::Button(const std::string& name) const {
  if (name.empty()) return {};
  return world()->Subsystem<engine::TouchControls>().Button(name);
}

void PlayerInput::OnAttackStep(CharacterController& controller) {
  FireZoomBlockStep(controller);
  // Starts from the controller's current value, so that a frame without a button edge writes back
  // what was already there.
  bool scope = controller.scopeInput();
  SetFromButton(Button(scopeButton_), scope);
  controller.SetScopeInput(scope);
  bool grenade = controller.grenadeInput();
  SetFromButton(Button(grenadeButton_), grenade);
  controller.SetGrenadeInput(grenade);
}

void PlayerInput::FireZoomBlockStep(CharacterController& controller) {
  const engine::ButtonState fire = Button(fireButton_);
  if (fire.pressedThisFrame) {
    controller.SetFireInput(true);
    const Gun* gun = controller.equippedGun();
    // Having no gun counts as having one without a scope, so pressing fire zooms then too.
    if (!gun || !gun->isSniper()) {
      controller.SetZoomInput(true);
    } else if (controller.isScoping()) {
      controller.SetZoomInput(false);
    }
  }
  // Not an else of the press: when both edges fall in one frame, the release wins and both inputs
  // end cleared.
  if (fire.releasedThisFrame) {
    controller.SetFireInput(false);
    controller.SetZoomInput(false);
  }
  // Read after the fire button has had its effect, so an edge of the zoom button has the last word
  // in this frame. A zoom button merely held has no edge, so releasing fire clears the zoom even
  // then.
  bool zoom = controller.zoomInput();
  SetFromButton(Button(zoomButton_), zoom);
  controller.SetZoomInput(zoom);
  bool block = controller.blockInput();
  SetFromButton(Button(blockButton_), block);
  controller.SetBlockInput(block);
}

}  // namespace framework
