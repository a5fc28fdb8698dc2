#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "framework/HitRecord.h"

namespace framework {

// A character's health. Answers "OnHit" with a HitRecord: the damage comes off the current
// health, then "OnHitTaken" (the same record) goes to the character's own object, then
// "OnHitDealt" (the same record) to the attacker's object when the hit names an active attacker
// other than the character itself (no answer needed). Each frame it
// regenerates towards the maximum while alive and checks for death: the first frame at which health
// is 0 marks the character dead for good and sends "OnDied" to its object.
class CharacterHealth : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  float regeneration = 0;

  float health() const { return health_; }
  float maxHealth() const { return maxHealth_; }
  // Kept within 0..maxHealth.
  void SetHealth(float health);
  // Refused, with a log line, unless above 0; the current health is kept within it.
  void SetMaxHealth(float maxHealth);

  bool isDead() const { return dead_; }
  // The last hit taken, if any.
  const std::optional<HitRecord>& lastHit() const { return lastHit_; }

  void OnHit(const HitRecord& hit);
  // Takes all health at once; the death check of the next frame marks the character dead.
  void Kill();

  void Update() override;

 protected:
  // With the attacker just sent "OnHitDealt", right after it; before OnHitHandled.
  virtual void OnAttackerNotified(engine::GameObject& /*attacker*/, const HitRecord& /*hit*/) {}
  // After the damage of `hit` came off, "OnHitTaken" was sent and the attacker was notified.
  virtual void OnHitHandled(const HitRecord& /*hit*/) {}
  // After Kill took the health.
  virtual void OnInstantKill() {}
  // Each frame, after regeneration and the death check.
  virtual void OnHealthFrame() {}

 private:
  void Regenerate();
  void CheckDeath();
  void NotifyAttacker(const HitRecord& hit);

  float health_ = 100;
  float maxHealth_ = 100;
  bool dead_ = false;
  std::optional<HitRecord> lastHit_;
};

}  // namespace framework
