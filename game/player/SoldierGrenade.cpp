/*
 * Counts the enemies that one blast kills and notes when it has made the last kill required. Each
 * target goes through two hooks: the first records whether it was alive, the second compares that
 * with the health left, so both must run for one target before the next begins.
 */
#include "game/player/SoldierGrenade.h"

#include "agents/Agent.h"
#include "framework/CharacterHealth.h"
#include "game/player/RootObject.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

framework::CharacterHealth* HealthOf(engine::GameObject& target) {
  return RootObject(target).GetComponent<framework::CharacterHealth>();
}

}  // namespace

// Only enemies' deaths count towards the kill target.
void SoldierGrenade::OnExplosionTarget(engine::GameObject& target, framework::HitRecord& /*hit*/) {
  const framework::CharacterHealth* health = HealthOf(target);
  targetWasAlive_ = health && RootObject(target).CompareTag("Enemy") && !health->isDead() && health->health() > 0;
}

void SoldierGrenade::OnExplosionTargetHit(engine::GameObject& target, const framework::HitRecord& /*hit*/) {
  CountKill(target);
  if (agents::Agent* agent = target.GetComponent<agents::Agent>()) {
    agent->Damage(kAgentDamage, agents::AttackerType::Player, &RootObject(gameObject()).transform(), kRagdollForce,
                  false);
  }
}

void SoldierGrenade::CountKill(engine::GameObject& target) {
  const framework::CharacterHealth* health = HealthOf(target);
  if (!health || !targetWasAlive_ || health->health() > 0) return;
  ++kills_;
  const GameManager& progress = GameManager::Instance();
  const int counted = progress.TotalEnemyKilled;
  // With 10 kills required and 8 counted, 2 are missing, so the blast's second kill sets the flag;
  // once 10 are counted, no kill does.
  if (counted < progress.TotalEnemiesToBeKilled && kills_ >= progress.TotalEnemiesToBeKilled - counted) {
    Gernade = true;
  }
}

}  // namespace game
