#include "framework/CharacterHealth.h"

#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"

namespace framework {

void CharacterHealth::Describe(engine::ComponentType::Builder& type) {
  // maxHealth before health, so that a file's health is kept within the file's maximum.
  type.Field<&CharacterHealth::SetMaxHealth>("maxHealth")
      .Field<&CharacterHealth::SetHealth>("health")
      .Field<&CharacterHealth::regeneration>("regeneration").Min(0)  // health per second
      .Operation<&CharacterHealth::OnHit>("OnHit")
      .Operation<&CharacterHealth::Kill>("Kill");
}

void CharacterHealth::SetHealth(float health) {
  if (!engine::check::Require(std::isfinite(health), "CharacterHealth health", "finite")) return;
  health_ = std::clamp(health, 0.0f, maxHealth_);
}

void CharacterHealth::SetMaxHealth(float maxHealth) {
  if (!engine::check::RequireAboveZero("CharacterHealth maxHealth", maxHealth)) return;
  maxHealth_ = maxHealth;
  health_ = std::min(health_, maxHealth_);
}

void CharacterHealth::OnHit(const HitRecord& hit) {
  if (dead_) return;
  if (!std::isfinite(hit.damage) || hit.damage < 0) {
    engine::log::Error("CharacterHealth on " + gameObject().name() + " ignored a hit with damage " +
                       std::to_string(hit.damage));
    return;
  }
  health_ = std::max(0.0f, health_ - hit.damage);
  lastHit_ = hit;
  gameObject().SendMessage("OnHitTaken", engine::MessageArg::Record(hit), engine::SendOptions::DontRequireReceiver);
  NotifyAttacker(hit);
  OnHitHandled(hit);
}

void CharacterHealth::NotifyAttacker(const HitRecord& hit) {
  engine::GameObject* attacker = hit.attacker.get();
  // An inactive object hears nothing, and a character hurt by its own grenade has no one to tell.
  if (!attacker || attacker == &gameObject() || !attacker->activeInHierarchy()) return;
  attacker->SendMessage("OnHitDealt", engine::MessageArg::Record(hit), engine::SendOptions::DontRequireReceiver);
  OnAttackerNotified(*attacker, hit);
}

void CharacterHealth::Kill() {
  if (dead_) return;
  health_ = 0;
  OnInstantKill();
}

void CharacterHealth::Update() {
  Regenerate();
  CheckDeath();
  OnHealthFrame();
}

void CharacterHealth::Regenerate() {
  // A character at 0 is dying this frame: regeneration must not save it.
  if (dead_ || health_ <= 0) return;
  health_ = std::min(maxHealth_, health_ + regeneration * time().deltaTime);
}

void CharacterHealth::CheckDeath() {
  if (dead_ || health_ > 0) return;
  dead_ = true;
  gameObject().SendMessage("OnDied", {}, engine::SendOptions::DontRequireReceiver);
}

}  // namespace framework
