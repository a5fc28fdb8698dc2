/*
 * Passes hits on to the motor and drives the player's health display. For a hit, the attacker is
 * stored by one hook and handed over by the next, so the notification has to come before the hit
 * is reported as handled. The frame hook works apart from this and rereads health and stored
 * counts each time, so the buttons follow changes made elsewhere without being told.
 */
#include "game/player/SoldierHealth.h"

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/media/Animator.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/Image.h"
#include "game/player/SoldierMotor.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void SoldierHealth::Describe(engine::ComponentType::Builder& type) {
  framework::CharacterHealth::Describe(type);
  type.Field<&SoldierHealth::AddHealth>("AddHealth")
      .Field<&SoldierHealth::Grenade>("Grenade")
      .Field<&SoldierHealth::lowHealthText>("lowHealthText")
      .Field<&SoldierHealth::IsPlayer>("IsPlayer")
      .Field<&SoldierHealth::HelathIndi>("HelathIndi");
}

void SoldierHealth::OnAttackerNotified(engine::GameObject& attacker, const framework::HitRecord& /*hit*/) {
  notifiedAttacker_ = &attacker;
}

void SoldierHealth::OnHitHandled(const framework::HitRecord& /*hit*/) {
  engine::GameObject* attacker = notifiedAttacker_.get();
  // Cleared before the motor is called, so a later hit with no notified attacker hands over null,
  // not the previous one.
  notifiedAttacker_ = nullptr;
  if (SoldierMotor* motor = gameObject().GetComponent<SoldierMotor>()) motor->HitHandled(attacker);
}

void SoldierHealth::OnHealthFrame() {
  if (!IsPlayer) return;
  // At exactly 300 the warning is on; at 301 it goes off.
  ShowHealthWarning(health() <= kLowHealth);
  ShowButtonsByCounts();
}

void SoldierHealth::ShowHealthWarning(bool low) {
  if (AddHealth) {
    engine::GameObject& button = AddHealth->gameObject();
    // The medkit button pulses while health is low; its animation may leave it tinted.
    if (auto* pulse = button.GetComponent<engine::Animator>()) pulse->SetEnabled(low);
    if (!low) {
      if (auto* image = button.GetComponent<engine::Image>()) image->SetColor(engine::Color::White());
    }
  }
  SetActive(lowHealthText, low);
  SetActive(HelathIndi, low);
}

void SoldierHealth::ShowButtonsByCounts() {
  engine::PreferenceStore& prefs = world()->prefs();
  if (AddHealth) AddHealth->SetInteractable(prefs.GetInt(keys::kHalthKitCount) > 0);
  if (Grenade) Grenade->SetInteractable(prefs.GetInt(keys::kGernadesCountPlayer) > 0);
}

}  // namespace game
