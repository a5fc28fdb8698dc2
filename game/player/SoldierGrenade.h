#pragma once

#include "engine/core/GameObject.h"
#include "framework/Grenade.h"
#include "framework/HitRecord.h"

namespace game {

// A grenade with the game's rules: its blast deals every enemy agent it reaches 20 through the
// agent's damage entry point, and a blast that makes the last kill a campaign level requires
// says so in `Gernade`, so that the bullet camera (which replays gunshots) stays out of it.
class SoldierGrenade : public framework::Grenade {
 public:
  static constexpr int kAgentDamage = 20;
  static constexpr int kRagdollForce = 200;

  // The last required kill was made by a grenade; cleared when a mission starts.
  static inline bool Gernade = false;

 protected:
  void OnExplosionTarget(engine::GameObject& target, framework::HitRecord& hit) override;
  void OnExplosionTargetHit(engine::GameObject& target, const framework::HitRecord& hit) override;

 private:
  void CountKill(engine::GameObject& target);

  // Whether the target now being hit is an enemy that was alive before the hit.
  bool targetWasAlive_ = false;
  // Enemies this blast killed. Their deaths are counted a frame or two later (when each
  // character notices it died), so the blast adds them itself to tell the last required kill.
  int kills_ = 0;
};

}  // namespace game
