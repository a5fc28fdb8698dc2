/*
 * Turns held input flags into motor calls, once a frame. Update drives the motor first, then moves
 * the zoom amount, then settles scoping and its overlay. Some calls are repeated each frame (aim,
 * fire), while block, crouch and scoping are sent only when they change, which the applied flags
 * and scoping_ remember. The motor, input and overlay are handles that may be null, so each use
 * checks them first.
 */
#include "framework/CharacterController.h"

#include "engine/scenes/FieldWriters.h"
#include "engine/ui/SpriteReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/GrenadeState.h"
#include "framework/PlayerInput.h"

namespace framework {

void CharacterController::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CharacterController::motor_>("motor")  // the one on this object when absent
      .Field<&CharacterController::input_>("input")  // the one on this object when absent
      .Field<&CharacterController::scopeOverlay_>("scopeOverlay")  // shows the scope picture
      .Field<&CharacterController::zoomSpeed>("zoomSpeed").Above(0, "finite and above 0")  // zoom amount per second
      .Operation<&CharacterController::Equip>("Equip")
      .Operation<&CharacterController::Unequip>("Unequip")
      .Operation<&CharacterController::CancelGrenade>("CancelGrenade")
      .Operation<&CharacterController::ScopeStep>("ScopeStep");
}

void CharacterController::SetInput(engine::Handle<PlayerInput> input) { input_ = input; }

void CharacterController::Awake() {
  // A handle already set, by a scene file or SetInput, wins over the component on this object.
  if (!motor_) motor_ = gameObject().GetComponent<CharacterMotor>();
  if (!input_) input_ = gameObject().GetComponent<PlayerInput>();
}

Gun* CharacterController::equippedGun() const {
  const CharacterMotor* motor = motor_.get();
  return motor ? motor->equippedGun() : nullptr;
}

void CharacterController::Equip(int slot) {
  if (CharacterMotor* motor = motor_.get()) motor->EquipSlot(slot);
}

void CharacterController::CancelGrenade() {
  if (CharacterMotor* motor = motor_.get()) motor->CancelGrenade();
}

void CharacterController::Update() {
  // A missing or dead motor gets no input, but the zoom and scope steps still run, so the zoom can
  // fall back to 0.
  if (CharacterMotor* motor = motor_.get(); motor && motor->isAlive()) DriveMotor(*motor);
  ZoomStep();
  UnzoomStep();
  ScopeStep();
  OnControllerFrame();
}

void CharacterController::DriveMotor(CharacterMotor& motor) {
  if (const PlayerInput* input = input_.get()) motor.AimAt(input->aimPoint());
  motor.SetFiring(fire_);
  BlockStep(motor);
  GrenadeStep(motor);
}

void CharacterController::BlockStep(CharacterMotor& motor) {
  // Sending only changes leaves a block set by other code alone while this input stays the same.
  if (block_ != appliedBlock_) {
    appliedBlock_ = block_;
    motor.SetWeaponBlocked(block_);
  }
  // Cover is read every frame, so entering it with block held starts the crouch and leaving it
  // ends the crouch.
  const bool crouch = block_ && motor.isInCover();
  if (crouch != appliedCrouch_) {
    appliedCrouch_ = crouch;
    motor.SetCrouching(crouch);
  }
}

// One stage a frame: the take-out and the readying each take a frame, as the hand would.
void CharacterController::GrenadeStep(CharacterMotor& motor) {
  switch (motor.grenadeState()) {
    case GrenadeState::None:
      if (grenade_) motor.TakeOutGrenade();
      break;
    case GrenadeState::TakenOut:
      // The input is not looked at here: a grenade released this early is still readied, then
      // thrown once the motor reports Ready.
      motor.ReadyGrenade();
      break;
    case GrenadeState::Ready:
      if (!grenade_) motor.ThrowGrenade();
      break;
  }
}

void CharacterController::ZoomStep() {
  // At zoomSpeed 4 and frames of 0.1 s, the amount goes 0.4, 0.8, then stops at 1.
  if (zoom_) zoomAmount_ = std::min(1.0f, zoomAmount_ + zoomSpeed * time().deltaTime);
}

void CharacterController::UnzoomStep() {
  if (!zoom_) zoomAmount_ = std::max(0.0f, zoomAmount_ - zoomSpeed * time().deltaTime);
  if (engine::Image* overlay = scopeOverlay_.get(); overlay && overlay->gameObject().activeSelf() != scoping_) {
    overlay->gameObject().SetActive(scoping_);
  }
}

void CharacterController::ScopeStep() {
  const Gun* gun = equippedGun();
  // Leaves before scoping_ is touched, so without a sniper rifle the scoping state stays as it is.
  if (!gun || !gun->isSniper()) return;
  if (scope_ && !scoping_) {
    // Set before the notification, which sends scoping_ itself to the motor.
    scoping_ = true;
    NotifyMotorOfScoping();
    OnScopingBegan();
  } else if (!scope_ && scoping_) {
    scoping_ = false;
    NotifyMotorOfScoping();
    OnScopingEnded();
  }
  // Runs after UnzoomStep has synced the overlay, so a change made just above shows in the same
  // frame.
  ShowOverlay(scoping_, gun);
}

void CharacterController::NotifyMotorOfScoping() {
  if (CharacterMotor* motor = motor_.get()) motor->SetScoping(scoping_);
}

void CharacterController::ShowOverlay(bool show, const Gun* gun) {
  engine::Image* overlay = scopeOverlay_.get();
  if (!overlay) return;
  if (overlay->gameObject().activeSelf() != show) overlay->gameObject().SetActive(show);
  // The overlay is stretched over the screen, so the picture's own size does not matter here.
  if (show) overlay->SetSprite(engine::Sprite{gun->scopePicture(), overlay->sprite().nativeSize});
}

}  // namespace framework
