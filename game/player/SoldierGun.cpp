/*
 * Adds the game's rules to what a shot strikes and watches for a campaign level's last kill. The
 * raycast hook deals agent damage, and the fired hook stores the struck enemy in a handle that all
 * guns share. The frame hook then polls that enemy until its death has been counted, because the
 * death can show later than the shot.
 */
#include "game/player/SoldierGun.h"

#include "agents/Agent.h"
#include "engine/core/World.h"
#include "engine/scenes/FieldWriters.h"
#include "framework/CharacterHealth.h"
#include "game/combat/CreateBullet.h"
#include "game/mission/GamePlayHandler.h"
#include "game/player/EffectPools.h"
#include "game/player/RootObject.h"
#include "game/player/SoldierGrenade.h"
#include "game/progress/GameManager.h"

namespace game {

void SoldierGun::Describe(engine::ComponentType::Builder& type) {
  Gun::Describe(type);
  type.Field<&SoldierGun::FLAG>("FLAG");
}

bool SoldierGun::IsPlayers() const { return RootObject(gameObject()).CompareTag("Player"); }

void SoldierGun::OnShotRaycast(engine::Vector3 /*origin*/, engine::Vector3 /*direction*/,
                               const std::optional<engine::RaycastHit>& hit) {
  if (!hit) return;
  agents::Agent* agent = hit->gameObject->GetComponent<agents::Agent>();
  if (!agent || !IsPlayers() || !hit->gameObject->CompareTag("Enemy")) return;
  if (const GamePlayHandler* mission = GamePlayHandler::INStance.get()) {
    world()->Subsystem<EffectPools>().Spawn(mission->bloodEffect, hit->point);
  }
  agent->Damage(kAgentDamage, agents::AttackerType::Player, &RootObject(gameObject()).transform(), kRagdollForce, false);
}

void SoldierGun::OnFired(const std::optional<framework::HitRecord>& hit) {
  if (!hit) return;
  engine::GameObject* struck = hit->target.get();
  if (!struck) return;
  if (struck->CompareTag("Enemy")) EnemyInstane = struck;
  if (struck->CompareTag("Drum")) struck->SendMessage("explode", {}, engine::SendOptions::DontRequireReceiver);
}

void SoldierGun::OnGunFrame() {
  // FLAG is tested first, so a gun that has made its request does not look again.
  if (FLAG != 0 || !LastKillMade()) return;
  FLAG = 1;
  CreateBullet::STARTactionCam = true;
}

bool SoldierGun::LastKillMade() const {
  engine::GameObject* enemy = EnemyInstane.get();
  if (!enemy || enemy->destroyed()) return false;
  const GameManager& progress = GameManager::Instance();
  // The counts must be equal: with 10 required, 9 counted is too early and 11 is too late.
  if (progress.TotalEnemyKilled != progress.TotalEnemiesToBeKilled || !IsPlayers() || SoldierGrenade::Gernade) {
    return false;
  }
  const GamePlayHandler* mission = GamePlayHandler::INStance.get();
  if (!mission || mission->Mode != GamePlayHandler::kCampaignMode) return false;
  // A shot may strike a part of the enemy, so the health is looked up on its root object.
  const auto* health = RootObject(*enemy).GetComponent<framework::CharacterHealth>();
  return health && health->isDead();
}

}  // namespace game
