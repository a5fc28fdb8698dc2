#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/CharacterHealth.h"
#include "framework/ClimbTarget.h"
#include "framework/Grenade.h"
#include "framework/GrenadeState.h"
#include "framework/Gun.h"
#include "framework/HitRecord.h"
#include "framework/RollDirection.h"

namespace framework {

// What a character does: moves towards a target position, crouches, takes cover, aims at a point
// and fires its equipped gun, holds weapons in slots numbered from 1, takes out, readies, throws
// and cancels grenades, and dies. Its CharacterHealth (same object) tells it of hits
// ("OnHitTaken", which holds it in its hit reaction for the hit's reaction delay) and of death
// ("OnDied"); at death its Rigidbody (same object, kinematic while alive) is let go and pushed
// away from the last hit by `deathImpulse`.
//
// Each frame a short ray down from just above its feet finds the static world (colliders without
// a Rigidbody, on `worldMask`, triggers and its own colliders left out): within
// `groundCheckDistance` the character is grounded; otherwise it falls at `fallAcceleration`, or
// with 0 there only reads as not grounded. It rolls a set distance towards its own left, right
// or back, and climbs or vaults over a low obstacle in a direction taken from its aim: one it
// reaches at knee height but not at head height, and no deeper than `climbMaxDepth`. Neither
// move lets it fire. Per roll direction it keeps a double-tap timer that a press sets to
// `doubleTapDelay` and that counts down in scaled time.
class CharacterMotor : public engine::Behaviour {
 public:
  static constexpr float kRunSpeed = 1;
  static constexpr float kWalkSpeed = 0.5f;

  static void Describe(engine::ComponentType::Builder& type);

  float moveSpeed = 4;
  // Height of the aim's origin above the object's origin.
  float aimHeight = 1.5f;
  int grenades = 0;
  // Metres per second squared; 0 keeps a character off the ground where it is.
  float fallAcceleration = 0;
  float rollDistance = 3;
  float rollDuration = 0.5f;
  // Above 1 by default: a second press within 0.25 s still finds the timer above 1.
  float doubleTapDelay = 1.25f;

  void SetWeapons(std::vector<engine::Handle<Gun>> weapons);
  void SetGrenadeTemplate(engine::TemplateRef grenade) { grenadeTemplate_ = std::move(grenade); }

  // What the ground, roll and climb rays see, besides keeping to colliders without a Rigidbody.
  engine::LayerMask worldMask() const { return worldMask_; }
  void SetWorldMask(engine::LayerMask mask) { worldMask_ = mask; }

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

  // Whether the last ground check found the static world under the character.
  bool isGrounded() const { return grounded_; }

  // Starts a roll towards the character's own left, right or back over `rollDistance` (shorter
  // when a wall is closer) in `rollDuration`. Refused while dead, rolling or climbing.
  bool Roll(RollDirection direction);
  bool isRolling() const { return rolling_; }

  // The aim's heading in degrees about the up axis (0 along +z, 90 along +x); the character's
  // facing when it aims straight up or down.
  float aimYaw() const;
  // −90 for left, +90 for right, 180 for back: where a climb search looks relative to the aim.
  static float AimAngleOffset(RollDirection direction);
  // Looks, level and at aimYaw() + `aimAngleOffset` degrees, for an obstacle to climb over and
  // keeps what it found in climbTarget() (reset when nothing fits). Returns whether it found one.
  bool FindClimbTarget(float aimAngleOffset);
  const std::optional<ClimbTarget>& climbTarget() const { return climbTarget_; }
  // Climbs or vaults over the found obstacle to its landing in `climbDuration`. Refused without
  // a target, while dead, rolling or climbing.
  bool Climb();
  bool isClimbing() const { return climbing_; }
  // Climbs over an obstacle in `direction` from the aim when there is one, otherwise rolls that
  // way. Returns whether either started.
  bool ClimbOrRoll(RollDirection direction);

  // Seconds left on the direction's double-tap timer (0 once it ran out).
  float doubleTapTimer(RollDirection direction) const;
  // Sets the direction's timer to doubleTapDelay.
  void StartDoubleTapTimer(RollDirection direction);

  // Firing while in cover makes the character lean out and aim from it; it leaves that state when
  // it stops firing, leaves cover, or the fire step is refused (OnFireStepStarting).
  bool isAimingFromCover() const { return aimingFromCover_; }

  // The controller tells the motor when the player starts or stops looking through a scope.
  bool isScoping() const { return scoping_; }
  void SetScoping(bool scoping);

  void OnHitTaken(const HitRecord& hit);
  void OnDied();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 protected:
  // At the end of Awake, after the motor found its health and body.
  virtual void OnMotorAwake() {}
  virtual void OnMotorStart() {}
  // When SetScoping changes the scoping state.
  virtual void OnScopingChanged(bool /*scoping*/) {}
  // Each frame the character is dead.
  virtual void OnDeadFrame() {}
  // Once, on the first frame after death (after "OnDied"), before that frame's OnDeadFrame.
  virtual void OnFirstDeadFrame() {}
  // Whether there is a grenade to take out; by default the motor's own `grenades` count. A game
  // that keeps the count elsewhere answers from there.
  virtual bool OnGrenadeStockCheck() const { return grenades >= 1; }
  // Before a grenade is taken out; false refuses it.
  virtual bool OnGrenadeTakeOutRequested() { return true; }
  // With the new grenade, before it flies.
  virtual void OnGrenadeThrow(Grenade& /*grenade*/) {}
  // Before the equipped gun is asked to reload; false refuses it.
  virtual bool OnReloadRequested() { return true; }
  // After each fire step, with whether the gun shot.
  virtual void OnFireStep(bool /*fired*/) {}
  // At the start of each frame's fire step; false fires nothing this frame and leaves the aim
  // from cover.
  virtual bool OnFireStepStarting() { return true; }

 private:
  void MoveStep();
  void FireStep();
  void DeadStep();
  void GroundStep(bool mayFall);
  void RollStep();
  void ClimbStep();
  void EndClimb();
  void TickDoubleTapTimers();
  void SetHeight(float y);
  // The nearest static-world collider the ray meets, leaving out the character's own.
  std::optional<engine::RaycastHit> CastAtWorld(engine::Vector3 origin, engine::Vector3 direction, float distance) const;
  engine::Vector3 ThrowDirection() const;

  float crouchSpeedScale_ = 0.5f;
  std::vector<engine::Handle<Gun>> weapons_;
  engine::TemplateRef grenadeTemplate_;
  float throwImpulse_ = 6;
  float handOffset_ = 0.8f;
  float deathImpulse_ = 2;
  engine::LayerMask worldMask_ = engine::LayerMask::All();
  // Kept from cast to cast, so that the ground check of every frame allocates nothing.
  mutable std::vector<engine::RaycastHit> castHits_;
  float groundCheckDistance_ = 0.2f;
  // How far ahead a climb search looks for an obstacle.
  float climbReach_ = 1;
  float climbKneeHeight_ = 0.5f;
  float climbHeadHeight_ = 1.6f;
  float climbMaxDepth_ = 1;
  float climbDuration_ = 0.8f;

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
  bool scoping_ = false;
  double reactionUntil_ = 0;
  int equippedSlot_ = 0;
  GrenadeState grenadeState_ = GrenadeState::None;
  engine::Vector3 lastHitPush_;
  bool grounded_ = false;
  float fallSpeed_ = 0;
  bool rolling_ = false;
  bool climbing_ = false;
  float moveElapsed_ = 0;
  engine::Vector3 moveFrom_;
  engine::Vector3 moveTo_;
  std::optional<ClimbTarget> climbTarget_;
  std::array<float, 3> doubleTapTimers_{};
  bool aimingFromCover_ = false;
};

}  // namespace framework
