#include "framework/CharacterMotor.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"

namespace framework {
namespace {

bool RefuseUnless(bool ok, const char* what, float value, const char* rule) {
  if (!ok) engine::log::Error(std::string("CharacterMotor ") + what + " " + std::to_string(value) + " refused: it must be " + rule);
  return ok;
}

bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A throw leaves this much higher than straight at the aim point, for the arc.
constexpr float kThrowLift = 0.35f;

}  // namespace

void CharacterMotor::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CharacterMotor::SetMoveSpeed>("moveSpeed")
      .Field<&CharacterMotor::SetCrouchSpeedScale>("crouchSpeedScale")
      .Field<&CharacterMotor::SetAimHeight>("aimHeight")
      .Field<&CharacterMotor::SetWeapons>("weapons")
      .Field<&CharacterMotor::SetGrenades>("grenades")
      .Field<&CharacterMotor::SetGrenadeTemplate>("grenadeTemplate")
      .Field<&CharacterMotor::SetThrowImpulse>("throwImpulse")
      .Field<&CharacterMotor::SetHandOffset>("handOffset")
      .Field<&CharacterMotor::SetDeathImpulse>("deathImpulse")
      .Operation<&CharacterMotor::OnHitTaken>("OnHitTaken")
      .Operation<&CharacterMotor::OnDied>("OnDied")
      .Operation<&CharacterMotor::EquipSlot>("EquipSlot")
      .Operation<&CharacterMotor::Reload>("Reload");
}

void CharacterMotor::SetMoveSpeed(float metresPerSecond) {
  if (RefuseUnless(std::isfinite(metresPerSecond) && metresPerSecond >= 0, "moveSpeed", metresPerSecond, "0 or more")) {
    moveSpeed_ = metresPerSecond;
  }
}

void CharacterMotor::SetCrouchSpeedScale(float scale) {
  if (RefuseUnless(std::isfinite(scale) && scale >= 0 && scale <= 1, "crouchSpeedScale", scale, "within 0..1")) {
    crouchSpeedScale_ = scale;
  }
}

void CharacterMotor::SetAimHeight(float height) {
  if (RefuseUnless(std::isfinite(height), "aimHeight", height, "finite")) aimHeight_ = height;
}

void CharacterMotor::SetWeapons(std::vector<engine::Handle<Gun>> weapons) {
  weapons_ = std::move(weapons);
  equippedSlot_ = 0;
}

void CharacterMotor::SetGrenades(int count) {
  if (count < 0) {
    engine::log::Error("CharacterMotor grenades " + std::to_string(count) + " refused: it must be 0 or more");
    return;
  }
  grenades_ = count;
}

void CharacterMotor::SetThrowImpulse(float impulse) {
  if (RefuseUnless(std::isfinite(impulse) && impulse >= 0, "throwImpulse", impulse, "0 or more")) throwImpulse_ = impulse;
}

void CharacterMotor::SetHandOffset(float distance) {
  if (RefuseUnless(std::isfinite(distance) && distance >= 0, "handOffset", distance, "0 or more")) handOffset_ = distance;
}

void CharacterMotor::SetDeathImpulse(float impulse) {
  if (RefuseUnless(std::isfinite(impulse) && impulse >= 0, "deathImpulse", impulse, "0 or more")) deathImpulse_ = impulse;
}

void CharacterMotor::Awake() {
  health_ = gameObject().GetComponent<CharacterHealth>();
  body_ = gameObject().GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = body_.get()) body->SetIsKinematic(true);
  for (const auto& weapon : weapons_) {
    if (Gun* gun = weapon.get()) {
      gun->SetOwner(&gameObject());
      gun->SetEnabled(false);
    }
  }
  OnMotorAwake();
}

void CharacterMotor::Start() { OnMotorStart(); }

void CharacterMotor::RemapReferences(const engine::CloneMap& copies) {
  for (auto& weapon : weapons_) copies.Remap(weapon);
}

void CharacterMotor::Update() {
  if (!alive_) {
    DeadStep();
    return;
  }
  MoveStep();
  if (firing_) FireStep();
}

void CharacterMotor::MoveTo(engine::Vector3 target, float speed) {
  if (!IsFinite(target) || !std::isfinite(speed) || speed <= 0) {
    engine::log::Error("CharacterMotor on " + gameObject().name() + " refused a move: target and speed must be finite, speed above 0");
    return;
  }
  moveTarget_ = target;
  speed_ = speed;
  moving_ = true;
}

void CharacterMotor::MoveStep() {
  if (!moving_) return;
  const engine::Vector3 position = transform().position();
  const engine::Vector3 toTarget = moveTarget_ - position;
  const float distance = toTarget.Magnitude();
  const float step = moveSpeed_ * speed_ * (crouching_ ? crouchSpeedScale_ : 1.0f) * time().deltaTime;
  if (distance <= step) {
    transform().SetPosition(moveTarget_);
    moving_ = false;
    return;
  }
  transform().SetPosition(position + toTarget * (step / distance));
}

void CharacterMotor::SetCrouching(bool crouching) { crouching_ = crouching && alive_; }

void CharacterMotor::AimAt(engine::Vector3 point) {
  if (!IsFinite(point)) {
    engine::log::Error("CharacterMotor on " + gameObject().name() + " refused a non-finite aim point");
    return;
  }
  aimPoint_ = point;
}

engine::Vector3 CharacterMotor::aimOrigin() const { return transform().position() + engine::Vector3::Up() * aimHeight_; }

bool CharacterMotor::isInHitReaction() const { return world() && !engine::HasReached(time().time, reactionUntil_); }

void CharacterMotor::FireStep() {
  bool fired = false;
  Gun* gun = equippedGun();
  if (gun && !weaponBlocked_ && !isInHitReaction() && grenadeState_ == GrenadeState::None) {
    fired = gun->Fire(aimOrigin(), aimPoint_ - aimOrigin());
  }
  OnFireStep(fired);
}

Gun* CharacterMotor::equippedGun() const {
  if (equippedSlot_ < 1) return nullptr;
  return weapons_[static_cast<std::size_t>(equippedSlot_ - 1)].get();
}

void CharacterMotor::EquipSlot(int slot) {
  if (slot > weaponCount()) return;
  equippedSlot_ = slot < 1 ? 0 : slot;
  for (int i = 0; i < weaponCount(); ++i) {
    if (Gun* gun = weapons_[static_cast<std::size_t>(i)].get()) gun->SetEnabled(i + 1 == equippedSlot_);
  }
}

bool CharacterMotor::Reload() {
  Gun* gun = equippedGun();
  if (!alive_ || !gun) return false;
  if (!OnReloadRequested()) return false;
  return gun->Reload();
}

bool CharacterMotor::TakeOutGrenade() {
  if (!alive_ || grenadeState_ != GrenadeState::None || grenades_ < 1 || !grenadeTemplate_) return false;
  if (!OnGrenadeTakeOutRequested()) return false;
  grenadeState_ = GrenadeState::TakenOut;
  return true;
}

bool CharacterMotor::ReadyGrenade() {
  if (!alive_ || grenadeState_ != GrenadeState::TakenOut) return false;
  grenadeState_ = GrenadeState::Ready;
  return true;
}

engine::Vector3 CharacterMotor::ThrowDirection() const {
  const engine::Vector3 straight = (aimPoint_ - aimOrigin()).Normalized();
  const engine::Vector3 lifted = (straight + engine::Vector3::Up() * kThrowLift).Normalized();
  return lifted.SqrMagnitude() > 0 ? lifted : transform().forward();
}

Grenade* CharacterMotor::ThrowGrenade() {
  if (!alive_ || grenadeState_ != GrenadeState::Ready || !world()) return nullptr;
  grenadeState_ = GrenadeState::None;
  const engine::Vector3 direction = ThrowDirection();
  engine::GameObject* thrown = world()->Instantiate(*grenadeTemplate_.object, aimOrigin() + direction * handOffset_,
                                                   engine::Quaternion::Identity());
  Grenade* grenade = thrown ? thrown->GetComponent<Grenade>() : nullptr;
  if (!grenade) {
    engine::log::Error("CharacterMotor on " + gameObject().name() + ": grenade template \"" + grenadeTemplate_.name +
                       "\" has no Grenade");
    if (thrown) world()->Destroy(thrown);
    return nullptr;
  }
  OnGrenadeThrow(*grenade);
  if (!grenade->Throw(direction * throwImpulse_, &gameObject())) {
    world()->Destroy(thrown);
    return nullptr;
  }
  --grenades_;
  return grenade;
}

void CharacterMotor::OnHitTaken(const HitRecord& hit) {
  if (!alive_) return;
  reactionUntil_ = std::max(reactionUntil_, time().time + hit.reactionDelay);
  lastHitPush_ = -hit.normal;
}

void CharacterMotor::OnDied() {
  if (!alive_) return;
  alive_ = false;
  firing_ = false;
  moving_ = false;
  crouching_ = false;
  grenadeState_ = GrenadeState::None;
  if (engine::Rigidbody* body = body_.get()) {
    body->SetIsKinematic(false);
    body->AddForce(lastHitPush_ * deathImpulse_, engine::ForceMode::Impulse);
  }
}

void CharacterMotor::DeadStep() {
  if (!firstDeadFrameDone_) {
    firstDeadFrameDone_ = true;
    OnFirstDeadFrame();
  }
  OnDeadFrame();
}

}  // namespace framework
