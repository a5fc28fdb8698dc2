#pragma once

#include <optional>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "framework/Gun.h"
#include "framework/HitRecord.h"

namespace game {

// A gun with the game's rules. A player's bullet that meets an enemy agent splashes blood there
// and deals it 1 through the agent's damage entry point. Every shot remembers the last enemy it
// met (`EnemyInstane`) and sets off a "Drum" it met. Once that enemy is dead as the last kill a
// campaign level requires, made by a gun rather than a grenade, the player's gun asks the bullet
// camera to replay the shot, once per gun.
class SoldierGun : public framework::Gun {
 public:
  static constexpr int kAgentDamage = 1;
  static constexpr int kRagdollForce = 200;

  // The framework's scene-file fields and "FLAG".
  static void Describe(engine::ComponentType::Builder& type);

  // 1 once this gun has asked for the bullet camera.
  int FLAG = 0;
  static inline bool isFriend = false;
  static inline bool IsEnemy = false;
  // The last object tagged "Enemy" that a shot met; the bullet camera takes it.
  static inline engine::Handle<engine::GameObject> EnemyInstane;

 protected:
  void OnShotRaycast(engine::Vector3 origin, engine::Vector3 direction,
                     const std::optional<engine::RaycastHit>& hit) override;
  void OnFired(const std::optional<framework::HitRecord>& hit) override;
  void OnGunFrame() override;

 private:
  bool IsPlayers() const;
  bool LastKillMade() const;
};

}  // namespace game
