#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonState.h"
#include "engine/input/TouchLookZone.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace framework {

class CharacterController;

// The player's hands on the touch controls. Every frame it turns the look zone's drag into the
// aim's yaw and pitch (within their limits, the character turned to the yaw), finds the exact aim
// point along the camera's aim (the closest static hit, or the far point when nothing is hit), and
// runs the attack step, which turns the buttons into the CharacterController's inputs. Listed
// before the CharacterController on its object, it updates first, so the controller acts on this
// frame's inputs.
class PlayerInput : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Where the aim ends when it meets nothing static.
  float aimRange = 1000;

  CharacterController* controller() const { return controller_.get(); }
  void SetController(engine::Handle<CharacterController> controller);
  engine::Transform* aimCamera() const { return aimCamera_.get(); }
  void SetLookZone(engine::Handle<engine::TouchLookZone> zone) { lookZone_ = zone; }

  // The exact aim point of this frame.
  engine::Vector3 aimPoint() const { return aimPoint_; }
  // Whether this frame's aim met something static.
  bool aimHitSomething() const { return aimHit_; }

  // Degrees; positive yaw turns right, negative pitch looks up (the engine's Euler angles).
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  // Set within the current limits.
  void SetYaw(float degrees);
  void SetPitch(float degrees);
  // Limits: yaw within -360..360, pitch within -90..90, else refused with a log line. A pair
  // given the wrong way round still bounds the same range.
  void SetMinYaw(float degrees);
  void SetMaxYaw(float degrees);
  void SetMinPitch(float degrees);
  void SetMaxPitch(float degrees);
  float minYaw() const { return minYaw_; }
  float maxYaw() const { return maxYaw_; }
  float minPitch() const { return minPitch_; }
  float maxPitch() const { return maxPitch_; }

  const std::string& fireButton() const { return fireButton_; }
  void SetFireButton(std::string name) { fireButton_ = std::move(name); }
  void SetZoomButton(std::string name) { zoomButton_ = std::move(name); }
  void SetBlockButton(std::string name) { blockButton_ = std::move(name); }
  void SetScopeButton(std::string name) { scopeButton_ = std::move(name); }
  void SetGrenadeButton(std::string name) { grenadeButton_ = std::move(name); }

  void Awake() override;
  void Update() override;

 protected:
  // This frame's state of the touch button named `name`; an empty name is no button (a scene
  // without, say, a grenade button names none).
  engine::ButtonState Button(const std::string& name) const;

  // Turns the buttons into the controller's inputs, once a frame after the aim is found. By
  // default: "Fire" pressed sets the fire input and, with a gun that does not scope, the zoom
  // input (a sniper rifle zooms through its scope only: the zoom input is cleared while scoping
  // and left alone otherwise); "Fire" released clears both. "Zoom", "Block", the scope and the
  // grenade buttons set their input when pressed and clear it when released. A game with other
  // rules overrides this step.
  virtual void OnAttackStep(CharacterController& controller);
  // The fire, zoom and block part of the default step, for a game's step that keeps it.
  void FireZoomBlockStep(CharacterController& controller);

 private:
  void LookStep();
  void AimStep();
  engine::Transform* FindAimCamera();

  engine::Handle<CharacterController> controller_;
  engine::Handle<engine::Transform> aimCamera_;
  engine::Handle<engine::TouchLookZone> lookZone_;
  float yaw_ = 0;
  float pitch_ = 0;
  float minYaw_ = -180;
  float maxYaw_ = 180;
  float minPitch_ = -60;
  float maxPitch_ = 60;
  std::string fireButton_ = "Fire";
  std::string zoomButton_ = "Zoom";
  std::string blockButton_ = "Block";
  std::string scopeButton_ = "Scope";
  std::string grenadeButton_ = "Grenade";

  engine::Vector3 aimPoint_;
  bool aimHit_ = false;
  // Kept from frame to frame, so that the aim allocates nothing.
  std::vector<engine::RaycastHit> aimHits_;
};

}  // namespace framework
