/*
 * Fires single ray shots from a magazine and times both the gap between shots and the reload. Fire
 * spends a round, sets the time of the next shot, bends the aim in Spread, casts the ray in
 * CastShot and delivers the hit, then starts a reload if that was the last round. Only Update
 * completes a reload, so the gun stays in the reloading state until it is next updated past the
 * deadline.
 */
#include "framework/Gun.h"

#include "engine/physics/LayerMaskReader.h"
#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/ValueCheck.h"

namespace framework {
namespace {

// Any unit vector at right angles to `direction`.
engine::Vector3 Perpendicular(engine::Vector3 direction) {
  // The cross product shrinks towards zero as the two vectors line up, so a steep direction is
  // crossed with right instead of up. A unit vector with |y| of 0.9 or more has |x| of at most
  // about 0.44, well away from right.
  const engine::Vector3 helper = std::abs(direction.y) < 0.9f ? engine::Vector3::Up() : engine::Vector3::Right();
  return engine::Cross(direction, helper).Normalized();
}

}  // namespace

void Gun::Describe(engine::ComponentType::Builder& type) {
  type.Field<&Gun::SetWeaponType>("weaponType")
      .Field<&Gun::damage>("damage").Min(0)
      .Field<&Gun::fireRate>("fireRate").Above(0)
      .Field<&Gun::SetMagazineSize>("magazineSize")
      .Field<&Gun::reloadTime>("reloadTime").Min(0)
      .Field<&Gun::spread>("spread").Range(0, 90)
      .Field<&Gun::range_>("range").Above(0, "finite and above 0")
      .Field<&Gun::zoom>("zoom").Above(0)
      .Field<&Gun::SetScopePicture>("scopePicture")
      .Field<&Gun::SetHitMask>("hitMask")
      .Operation<&Gun::Reload>("Reload");
}

void Gun::SetMagazineSize(int size) {
  if (!engine::check::Require(size >= 1, "Gun magazineSize", size, "at least 1")) return;
  magazineSize_ = size;
  ammo_ = size;
}

engine::GameObject* Gun::owner() const {
  engine::GameObject* set = owner_.get();
  return set ? set : &gameObject();
}

bool Gun::canFire() const {
  return !reloading_ && ammo_ > 0 && world() && engine::HasReached(time().time, nextShotAt_);
}

bool Gun::Fire(engine::Vector3 origin, engine::Vector3 direction) {
  if (!isActiveAndEnabled()) return false;
  // Tested before canFire, which would also turn an empty gun away but without starting the
  // reload.
  if (ammo_ <= 0) {
    Reload();
    return false;
  }
  if (!canFire()) return false;
  // The length is squared, so this refuses directions shorter than a millionth of a unit, before a
  // round is spent.
  if (direction.SqrMagnitude() < 1e-12f) {
    engine::log::Error("Gun on " + gameObject().name() + " refused a shot with no direction");
    return false;
  }
  --ammo_;
  // At 5 shots per second the next shot is due 0.2 s from now. Counting from the actual shot means
  // a late frame delays the following shots rather than bunching them up.
  nextShotAt_ = time().time + 1.0 / fireRate;
  const std::optional<HitRecord> hit = CastShot(origin, Spread(direction.Normalized()));
  if (hit) {
    if (engine::GameObject* struck = hit->target.get()) {
      struck->SendMessage("OnHit", engine::MessageArg::Record(*hit), engine::SendOptions::DontRequireReceiver);
    }
  }
  OnFired(hit);
  if (ammo_ == 0) Reload();
  return true;
}

bool Gun::Reload() {
  if (reloading_ || ammo_ >= magazineSize_ || !world()) return false;
  reloading_ = true;
  reloadDoneAt_ = time().time + reloadTime;
  return true;
}

void Gun::Update() {
  if (reloading_ && engine::HasReached(time().time, reloadDoneAt_)) {
    reloading_ = false;
    // Rounds still in the magazine are part of the new count: a reload begun at 12 of 30 ends at
    // 30, not 42.
    ammo_ = magazineSize_;
  }
  OnGunFrame();
}

engine::Vector3 Gun::Spread(engine::Vector3 direction) {
  // A gun without spread draws nothing, so it leaves the world's random sequence where it was.
  if (spread <= 0) return direction;
  engine::Random& random = world()->random();
  // side, up and the direction are at right angles to each other, so pitch tilts the aim about
  // side and yaw then swings it about up.
  const engine::Vector3 side = Perpendicular(direction);
  const engine::Vector3 up = engine::Cross(side, direction);
  const float yaw = random.Range(-spread, spread);
  const float pitch = random.Range(-spread, spread);
  return engine::Quaternion::AngleAxis(yaw, up) * (engine::Quaternion::AngleAxis(pitch, side) * direction);
}

std::optional<HitRecord> Gun::CastShot(engine::Vector3 origin, engine::Vector3 direction) {
  const std::optional<engine::RaycastHit> ray =
      world()->Subsystem<engine::PhysicsWorld>().Raycast(origin, direction, range_, hitMask_);
  OnShotRaycast(origin, direction, ray);
  if (!ray) return std::nullopt;
  HitRecord hit;
  hit.position = ray->point;
  hit.normal = ray->normal;
  hit.damage = damage;
  hit.attacker = owner();
  hit.target = ray->gameObject;
  hit.hitType = HitType::Bullet;
  return hit;
}

}  // namespace framework
