#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "framework/HitRecord.h"
#include "framework/WeaponType.h"

namespace framework {

// A gun: a magazine fired at `fireRate` shots per second along a ray from an aim, each shot turned
// off its aim by up to `spread` degrees with the world's random numbers. A shot that meets a
// collider sends "OnHit" with a bullet HitRecord to the collider's object (a body part, say).
// An empty magazine starts a reload, which refills it after `reloadTime` scaled seconds.
class Gun : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  float damage = 10;
  // Shots per second.
  float fireRate = 5;
  float reloadTime = 2;
  // Degrees off the aim, 0 to 90.
  float spread = 0;
  float zoom = 1;

  WeaponType weaponType() const { return weaponType_; }
  void SetWeaponType(WeaponType type) { weaponType_ = type; }
  bool isSniper() const { return weaponType_ == WeaponType::Sniper; }
  int magazineSize() const { return magazineSize_; }
  // Refused, with a log line, unless at least 1; the magazine is refilled.
  void SetMagazineSize(int size);
  float range() const { return range_; }
  const std::string& scopePicture() const { return scopePicture_; }
  void SetScopePicture(std::string name) { scopePicture_ = std::move(name); }
  engine::LayerMask hitMask() const { return hitMask_; }
  void SetHitMask(engine::LayerMask mask) { hitMask_ = mask; }
  // The object named as attacker in the gun's hits; the gun's own object when unset.
  engine::GameObject* owner() const;
  void SetOwner(engine::GameObject* owner) { owner_ = owner; }

  int ammo() const { return ammo_; }
  bool isReloading() const { return reloading_; }
  // Whether the gun may shoot now: loaded, not reloading, its fire interval passed.
  bool canFire() const;

  // Shoots once from `origin` along `direction` when it can; returns whether it shot. A shot that
  // empties the magazine starts the reload.
  bool Fire(engine::Vector3 origin, engine::Vector3 direction);
  // Starts a reload unless one is running or the magazine is full; returns whether it started.
  bool Reload();

  void Update() override;

 protected:
  // Inside the shot's ray cast, with what the ray met, before the hit goes out.
  virtual void OnShotRaycast(engine::Vector3 /*origin*/, engine::Vector3 /*direction*/,
                             const std::optional<engine::RaycastHit>& /*hit*/) {}
  // At the end of a shot, after its hit (if any) was delivered.
  virtual void OnFired(const std::optional<HitRecord>& /*hit*/) {}
  // Each frame, after the reload step.
  virtual void OnGunFrame() {}

 private:
  engine::Vector3 Spread(engine::Vector3 direction);
  std::optional<HitRecord> CastShot(engine::Vector3 origin, engine::Vector3 direction);

  WeaponType weaponType_ = WeaponType::Regular;
  int magazineSize_ = 30;
  float range_ = 100;
  std::string scopePicture_;
  engine::LayerMask hitMask_ = engine::LayerMask::All();
  engine::Handle<engine::GameObject> owner_;

  int ammo_ = 30;
  bool reloading_ = false;
  // Scaled world time at which the reload completes / the next shot may go.
  double reloadDoneAt_ = 0;
  double nextShotAt_ = 0;
};

}  // namespace framework
