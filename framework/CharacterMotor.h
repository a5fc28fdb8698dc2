#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/CharacterHealth.h"
#include "framework/Grenade.h"
#include "framework/GrenadeState.h"
#include "framework/Gun.h"
#include "framework/HitRecord.h"

namespace framework {

// What a character does: moves towards a target position, crouches, takes cover, aims at a point
// and fires its equipped gun, holds weapons in slots numbered from 1, takes out, readies, throws
// and cancels grenades, and dies. Its CharacterHealth (same object) tells it of hits
// ("OnHitTaken", which holds it in its hit reaction for the hit's reaction delay) and of death
// ("OnDied"); at death its Rigidbody (same object, kinematic while alive) is let go and pushed
// away from the last hit by `deathImpulse`.
class CharacterMotor : public engine::Behaviour {
 public:
  static constexpr float kRunSpeed = 1;
  static constexpr float kWalkSpeed = 0.5f;

  // Scene-file fields "moveSpeed" (metres per second at run speed), "crouchSpeedScale",
  // "aimHeight", "weapons" (guns, slot 1 first), "grenades", "grenadeTemplate", "throwImpulse",
  // "handOffset" and "deathImpulse".
  static void Describe(engine::ComponentType::Builder& type);

  float moveSpeed() const { return moveSpeed_; }
  void SetMoveSpeed(float metresPerSecond);
  void SetCrouchSpeedScale(float scale);
  // Height of the aim's origin above the object's origin.
  float aimHeight() const { return aimHeight_; }
  void SetAimHeight(float height);
  void SetWeapons(std::vector<engine::Handle<Gun>> weapons);
  int grenades() const { return grenades_; }
  void SetGrenades(int count);
  void SetGrenadeTemplate(engine::TemplateRef grenade) { grenadeTemplate_ = std::move(grenade); }
  void SetThrowImpulse(float impulse);
  void SetHandOffset(float distance);
  void SetDeathImpulse(float impulse);

  bool isAlive() const { return alive_; }
  CharacterHealth* health() const { return health_.get(); }

  // Heads for `target` at `speed` (kRunSpeed or kWalkSpeed, a fraction of moveSpeed).
  void MoveTo(engine::Vector3 target, float speed);
  void StopMoving() { moving_ = false; }
  bool isMoving() const { return moving_; }
  engine::Vector3 moveTarget() const { return moveTarget_; }

  bool isCrouching() const { return crouching_; }
  void SetCrouching(bool crouching);
  bool isInCover() const { return inCover_; }
  void SetInCover(bool inCover) { inCover_ = inCover; }
  // A blocked weapon (a wall in the way, a climb) does not fire.
  bool isWeaponBlocked() const { return weaponBlocked_; }
  void SetWeaponBlocked(bool blocked) { weaponBlocked_ = blocked; }

  void AimAt(engine::Vector3 point);
  engine::Vector3 aimPoint() const { return aimPoint_; }
  engine::Vector3 aimOrigin() const;
  // While firing, each frame's fire step shoots the equipped gun at the aim point when it can.
  void SetFiring(bool firing) { firing_ = firing; }
  bool isFiring() const { return firing_; }
  bool isInHitReaction() const;

  int weaponCount() const { return static_cast<int>(weapons_.size()); }
  // 0 when nothing is equipped.
  int equippedSlot() const { return equippedSlot_; }
  Gun* equippedGun() const;
  // Slot 1 to weaponCount() equips that gun; below 1 unequips; beyond the inventory is ignored.
  void EquipSlot(int slot);
  // Asks the equipped gun to reload; returns whether a reload started.
  bool Reload();

  GrenadeState grenadeState() const { return grenadeState_; }
  bool TakeOutGrenade();
  bool ReadyGrenade();
  // Throws the readied grenade towards the aim point; returns it, or null when none was ready or
  // the template makes no throwable grenade (logged).
  Grenade* ThrowGrenade();
  void CancelGrenade() { grenadeState_ = GrenadeState::None; }

  void OnHitTaken(const HitRecord& hit);
  void OnDied();

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& copies) override;

 protected:
  // At the end of Awake, after the motor found its health and body.
  virtual void OnMotorAwake() {}
  virtual void OnMotorStart() {}
  // Each frame the character is dead.
  virtual void OnDeadFrame() {}
  // Once, on the first frame after death (after "OnDied"), before that frame's OnDeadFrame.
  virtual void OnFirstDeadFrame() {}
  // Before a grenade is taken out; false refuses it.
  virtual bool OnGrenadeTakeOutRequested() { return true; }
  // With the new grenade, before it flies.
  virtual void OnGrenadeThrow(Grenade& /*grenade*/) {}
  // Before the equipped gun is asked to reload; false refuses it.
  virtual bool OnReloadRequested() { return true; }
  // After each fire step, with whether the gun shot.
  virtual void OnFireStep(bool /*fired*/) {}

 private:
  void MoveStep();
  void FireStep();
  void DeadStep();
  engine::Vector3 ThrowDirection() const;

  float moveSpeed_ = 4;
  float crouchSpeedScale_ = 0.5f;
  float aimHeight_ = 1.5f;
  std::vector<engine::Handle<Gun>> weapons_;
  int grenades_ = 0;
  engine::TemplateRef grenadeTemplate_;
  float throwImpulse_ = 6;
  float handOffset_ = 0.8f;
  float deathImpulse_ = 2;

  engine::Handle<CharacterHealth> health_;
  engine::Handle<engine::Rigidbody> body_;
  bool alive_ = true;
  bool firstDeadFrameDone_ = false;
  bool moving_ = false;
  float speed_ = kRunSpeed;
  engine::Vector3 moveTarget_;
  bool crouching_ = false;
  bool inCover_ = false;
  bool weaponBlocked_ = false;
  engine::Vector3 aimPoint_;
  bool firing_ = false;
  double reactionUntil_ = 0;
  int equippedSlot_ = 0;
  GrenadeState grenadeState_ = GrenadeState::None;
  engine::Vector3 lastHitPush_;
};

}  // namespace framework
