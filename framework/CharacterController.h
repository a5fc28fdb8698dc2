#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "framework/CharacterMotor.h"
#include "framework/Gun.h"

namespace framework {

class PlayerInput;

// The player's side of the CharacterMotor: it holds the controller inputs (fire, zoom, block,
// scope, grenade) that PlayerInput or the game set, and every frame drives the motor with them:
// aim at the PlayerInput's aim point, fire while the fire input is set, block the weapon (and
// crouch when in cover) while the block input is set, take out, ready and throw grenades. Then
// come the zoom step (the zoom amount rises towards 1 while the zoom input is set), the unzoom
// step (it falls towards 0 otherwise; the scope overlay's active state follows the scoping state)
// and the scope step (the scope input starts or ends scoping with a sniper rifle).
class CharacterController : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  float zoomSpeed = 4;

  CharacterMotor* motor() const { return motor_.get(); }
  PlayerInput* input() const { return input_.get(); }
  void SetInput(engine::Handle<PlayerInput> input);
  engine::Image* scopeOverlay() const { return scopeOverlay_.get(); }
  void SetScopeOverlay(engine::Handle<engine::Image> overlay) { scopeOverlay_ = overlay; }

  bool fireInput() const { return fire_; }
  void SetFireInput(bool set) { fire_ = set; }
  bool zoomInput() const { return zoom_; }
  void SetZoomInput(bool set) { zoom_ = set; }
  bool blockInput() const { return block_; }
  void SetBlockInput(bool set) { block_ = set; }
  bool scopeInput() const { return scope_; }
  void SetScopeInput(bool set) { scope_ = set; }
  // While set, a grenade is taken out and readied; once it is ready and the input is clear, it is
  // thrown.
  bool grenadeInput() const { return grenade_; }
  void SetGrenadeInput(bool set) { grenade_ = set; }

  // 0 (no zoom) to 1 (fully zoomed); the camera blends its zoomed view by it.
  float zoomAmount() const { return zoomAmount_; }
  bool isScoping() const { return scoping_; }

  // The motor's equipped gun, or null.
  Gun* equippedGun() const;
  // Passed to the motor's inventory: slot 1 up equips that gun, below 1 unequips, beyond the
  // inventory is ignored.
  void Equip(int slot);
  void Unequip() { Equip(0); }
  void CancelGrenade();

  // With a sniper rifle equipped: the scope input starts scoping when it is not on, and its
  // absence ends it; with any other gun nothing changes. Then the overlay (when there is one and
  // the gun is a sniper rifle) is shown exactly while scoping, with the gun's scope picture. Runs
  // every frame right after the zoom steps; callable at once when a scope button is pressed.
  void ScopeStep();

  void Awake() override;
  void Update() override;

 protected:
  virtual void OnScopingBegan() {}
  virtual void OnScopingEnded() {}
  // At the end of each frame's update, after the scope step.
  virtual void OnControllerFrame() {}

 private:
  void DriveMotor(CharacterMotor& motor);
  void BlockStep(CharacterMotor& motor);
  void GrenadeStep(CharacterMotor& motor);
  void ZoomStep();
  void UnzoomStep();
  void NotifyMotorOfScoping();
  void ShowOverlay(bool show, const Gun* gun);

  engine::Handle<CharacterMotor> motor_;
  engine::Handle<PlayerInput> input_;
  engine::Handle<engine::Image> scopeOverlay_;

  bool fire_ = false;
  bool zoom_ = false;
  bool block_ = false;
  bool scope_ = false;
  bool grenade_ = false;
  float zoomAmount_ = 0;
  bool scoping_ = false;
  // What the block input last did to the motor, so that others (a climb) may block the weapon too.
  bool appliedBlock_ = false;
  bool appliedCrouch_ = false;
};

}  // namespace framework
