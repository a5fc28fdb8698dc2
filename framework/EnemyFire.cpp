/*
 * Fires a character's gun in bursts at a target, with random aim error. ToOpenFire and ToCloseFire
 * switch firing_, and while it is set Update picks the target, counts the rounds that have left
 * the gun, and then either waits out a pause, starts one, or aims and fires. The shooting itself
 * is the motor's work; this code learns of it only through the falling ammo count.
 */
#include "framework/EnemyFire.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/ValueCheck.h"
#include "framework/FightBrain.h"

namespace framework {

void EnemyFire::Describe(engine::ComponentType::Builder& type) {
  type.Field<&EnemyFire::target_>("target")
      .Field<&EnemyFire::burstShots>("burstShots").Min(1)
      .Field<&EnemyFire::burstPause>("burstPause").Min(0)
      .Field<&EnemyFire::aimError>("aimError").Min(0)  // metres of error per metre of distance, each axis
      .Field<&EnemyFire::SetAimHeight>("aimHeight")  // the height above the target's origin aimed at
      .Operation<&EnemyFire::ToOpenFire>("ToOpenFire")
      .Operation<&EnemyFire::ToCloseFire>("ToCloseFire");
}

engine::GameObject* EnemyFire::target() const {
  if (const FightBrain* brain = brain_.get()) {
    // Asked again each frame, so fire follows the brain when its threat changes, and returns to
    // target_ when it has none.
    if (engine::GameObject* threat = brain->threat()) return threat;
  }
  return target_.get();
}

void EnemyFire::SetAimHeight(float height) {
  if (!engine::check::Require(std::isfinite(height), "EnemyFire aimHeight", "finite")) return;
  aimHeight_ = height;
}

void EnemyFire::Awake() {
  motor_ = gameObject().GetComponent<CharacterMotor>();
  brain_ = gameObject().GetComponent<FightBrain>();
}

void EnemyFire::ToOpenFire() {
  CharacterMotor* motor = motor_.get();
  if (!motor || !motor->isAlive()) return;
  if (!OnOpenFireRequested()) return;
  // A character that already has another slot equipped keeps it.
  if (motor->equippedSlot() == 0) motor->EquipSlot(1);
  firing_ = true;
  ResetCycle();
}

void EnemyFire::ToCloseFire() {
  firing_ = false;
  ResetCycle();
  if (CharacterMotor* motor = motor_.get()) motor->SetFiring(false);
}

void EnemyFire::ResetCycle() {
  burstCount_ = 0;
  pausing_ = false;
  // With -1 the next count only records the ammo, so rounds fired before the cycle began are not
  // added to the burst.
  lastAmmo_ = -1;
}

void EnemyFire::HoldFire() {
  ResetCycle();
  if (CharacterMotor* motor = motor_.get()) motor->SetFiring(false);
}

void EnemyFire::CountShots(const Gun& gun) {
  // The motor shoots in its own update, before or after this one: count the rounds that left.
  if (lastAmmo_ >= 0 && gun.ammo() < lastAmmo_) burstCount_ += lastAmmo_ - gun.ammo();
  // Recorded even when the ammo rose, as after a reload: 2 then 12 adds nothing, and 12 then 10
  // adds two shots.
  lastAmmo_ = gun.ammo();
}

engine::Vector3 EnemyFire::AimPointWithError(const engine::GameObject& target) {
  const engine::Vector3 point = target.transform().position() + engine::Vector3::Up() * aimHeight_;
  // With aimError 0.02 and a target 20 m away, each axis is off by up to 0.4 m.
  const float reach = aimError * engine::Distance(point, motor_->aimOrigin());
  engine::Random& random = world()->random();
  const float x = random.Range(-reach, reach);
  const float y = random.Range(-reach, reach);
  const float z = random.Range(-reach, reach);
  return point + engine::Vector3{x, y, z};
}

void EnemyFire::Update() {
  CharacterMotor* motor = motor_.get();
  if (!firing_ || !motor) return;
  if (!motor->isAlive()) {
    firing_ = false;
    return;
  }
  if (!OnFireFrame()) {
    HoldFire();
    return;
  }
  const engine::GameObject* aimed = target();
  const Gun* gun = motor->equippedGun();
  if (!aimed || !gun) {
    // Unlike HoldFire, this keeps the burst count, so a target that returns meets the rest of the
    // same burst.
    motor->SetFiring(false);
    return;
  }
  CountShots(*gun);
  if (pausing_) {
    // Shots were counted above even in the pause, so a late round is absorbed here and not charged
    // to the next burst.
    if (!engine::HasReached(time().time, pauseEndsAt_)) return;
    pausing_ = false;
    burstCount_ = 0;
  } else if (burstCount_ >= burstShots) {
    pausing_ = true;
    pauseEndsAt_ = time().time + burstPause;
    motor->SetFiring(false);
    return;
  }
  motor->AimAt(AimPointWithError(*aimed));
  motor->SetFiring(true);
}

}  // namespace framework
