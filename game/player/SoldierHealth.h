#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "framework/CharacterHealth.h"
#include "framework/HitRecord.h"

namespace game {

// The game's rules on a character's health. Every hit the framework has handled goes on to the
// SoldierMotor of the same object, with the attacker the framework told of it. On the player
// (`IsPlayer`) each frame also keeps the HUD in step: at 300 health or less the low-health
// warning shows and the medkit button pulses, and the medkit and grenade buttons can be pressed
// exactly while their stored counts are above 0.
class SoldierHealth : public framework::CharacterHealth {
 public:
  static constexpr float kLowHealth = 300;

  static void Describe(engine::ComponentType::Builder& type);

  // The HUD's medkit and grenade buttons.
  engine::Handle<engine::Button> AddHealth;
  engine::Handle<engine::Button> Grenade;
  engine::Handle<engine::GameObject> lowHealthText;
  bool IsPlayer = false;
  // The low-health screen indicator.
  engine::Handle<engine::GameObject> HelathIndi;

 protected:
  void OnAttackerNotified(engine::GameObject& attacker, const framework::HitRecord& hit) override;
  void OnHitHandled(const framework::HitRecord& hit) override;
  void OnHealthFrame() override;

 private:
  void ShowHealthWarning(bool low);
  void ShowButtonsByCounts();

  // The attacker told of the hit being handled; cleared once the motor has heard of it.
  engine::Handle<engine::GameObject> notifiedAttacker_;
};

}  // namespace game
