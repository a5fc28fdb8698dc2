/*
 * Carries a soldier through hits, death, healing and grenades, taking a different path for the
 * player and for enemies. On death, one hook reports the end to the mission, and for an enemy also
 * to a spawner, while another starts the fall. The player's medkits and grenades live in the
 * preference store: spending one changes the store first and then refreshes the displays that show
 * it. The mission controller, sound manager and stats display are reached through shared handles
 * that may be empty, so each is tested before use.
 */
#include "game/player/SoldierMotor.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/media/AudioClipReader.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "framework/SharedActionFlags.h"
#include "game/combat/FloatingTextController.h"
#include "game/mission/GamePlayHandler.h"
#include "game/mission/GetStats.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {

// Longer than kDieEffectSeconds, so a dead enemy is still there when DieEffect stops its body
// after 1 second.
constexpr float kEnemyRemovalDelay = 2;
constexpr float kInstantKillRemovalDelay = 0.1f;
constexpr double kHealEffectSeconds = 1;
constexpr double kDieEffectSeconds = 1;
// The player's body is thrown back along the world's negative forward axis as it falls.
constexpr engine::Vector3 kPlayerDeathImpulse{0, 0, -100};

// One step up or down, held to the integer range: a stored counter at its end must not overflow.
int StepHeld(int value, int step) {
  // The sum is made in 64 bits so that it can pass the limit and be seen to: with a 32-bit int,
  // 2147483647 plus 1 becomes 2147483648 here and is held to 2147483647.
  const std::int64_t next = std::int64_t{value} + step;
  if (next > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (next < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(next);
}

// The floor is the lowest integer, not 0: a count of 0 stepped by -1 is stored as -1. Stock
// therefore has to be tested before a unit is spent.
void StepStored(engine::PreferenceStore& prefs, std::string_view key, int step) {
  prefs.SetInt(key, StepHeld(prefs.GetInt(key), step));
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void SoldierMotor::Describe(engine::ComponentType::Builder& type) {
  framework::CharacterMotor::Describe(type);
  // ShowEnemyStats and ADDHEALTH are registered through separate ByName members, so calls by name
  // do not reach the methods of those names directly.
  type.Field<&SoldierMotor::GernadeThrowSound>("GernadeThrowSound")
      .Field<&SoldierMotor::HealthSlider>("HealthSlider")
      .Field<&SoldierMotor::Icon>("Icon")
      .Field<&SoldierMotor::Can>("Can")
      .Field<&SoldierMotor::DamageIndicator>("DamageIndicator")
      .Field<&SoldierMotor::DamageIndicator2>("DamageIndicator2")
      .Field<&SoldierMotor::TextAnim>("TextAnim")
      .Field<&SoldierMotor::TPC>("TPC")
      .Field<&SoldierMotor::GernadesCountPlayer>("GernadesCountPlayer")
      .Field<&SoldierMotor::HalthKitCount>("HalthKitCount")
      .Field<&SoldierMotor::HelathBAR>("HelathBAR")
      .Field<&SoldierMotor::Healtheffect>("Healtheffect")
      .Field<&SoldierMotor::SpawnerID>("SpawnerID")
      .Field<&SoldierMotor::Player>("Player")
      .Field<&SoldierMotor::CoverIndex>("CoverIndex")
      .Field<&SoldierMotor::Sniper>("Sniper")
      .Operation<&SoldierMotor::SetHealth>("SetHealth")
      .Operation<&SoldierMotor::ShowEnemyStatsByName>("ShowEnemyStats")
      .Operation<&SoldierMotor::InstantKill>("InstantKill")
      .Operation<&SoldierMotor::setName>("setName")
      .Operation<&SoldierMotor::ADDHEALTHByName>("ADDHEALTH")
      .Operation<&SoldierMotor::ActiveEffect>("ActiveEffect")
      .Operation<&SoldierMotor::DieEffect>("DieEffect");
}

void SoldierMotor::OnMotorAwake() {
  SetHealth();
  FloatingTextController::Initialize(*world());
  // Both spawners are looked up once, here; the mission's mode at the time of death decides which
  // of them is told.
  objSpawn = world()->FindWithTag("Spawner");
  objSpawn2 = world()->FindWithTag("Spawner1");
}

void SoldierMotor::OnMotorStart() {
  if (!isPlayer()) return;
  GamePlayHandler* controller = GamePlayHandler::INStance.get();
  if (!controller) {
    engine::log::Error("SoldierMotor on " + gameObject().name() + ": no mission controller to show the medkit and grenade counts");
    return;
  }
  controller->updateMedKit();
  controller->updateGrenade();
}

void SoldierMotor::OnDeadFrame() {
  if (isPlayer()) gameObject().SendMessage("ScopeOff", {}, engine::SendOptions::DontRequireReceiver);
  // DieEffect sets DIED itself when it runs and tests it again on entry, so a second start ends at
  // once and the body is not pushed twice.
  if (!DIED) StartRoutine("DieEffect", DieEffect());
}

void SoldierMotor::OnFirstDeadFrame() {
  if (isPlayer()) {
    ReportPlayerDeath();
  } else {
    ReportEnemyDeath();
  }
}

void SoldierMotor::ReportPlayerDeath() {
  // Set before the controller is told, so whatever answers OnDead already finds the mission
  // failed; it is also set when there is no controller.
  GameManager::Instance().Failed = true;
  GamePlayHandler* controller = GamePlayHandler::INStance.get();
  if (!controller) {
    engine::log::Error("SoldierMotor on " + gameObject().name() + ": no mission controller to end the mission");
    return;
  }
  controller->gameObject().SendMessage("OnDead");
}

void SoldierMotor::ReportEnemyDeath() {
  if (GamePlayHandler* controller = GamePlayHandler::INStance.get()) {
    controller->TotalKills(1);
  } else {
    engine::log::Error("SoldierMotor on " + gameObject().name() + ": no mission controller to count the kill");
  }
  if (SoundManager* sound = SoundManager::INSTANCe.get()) sound->dieSound();
  TellSpawnerOfMode();
  // The removal is delayed and comes last, so the kill, the sound and the spawner are dealt with
  // while the object still exists.
  world()->Destroy(&gameObject(), kEnemyRemovalDelay);
}

// Endless mode tells the spawner tagged "Spawner". Any other mode, and also a missing mission
// controller, falls to the one tagged "Spawner1".
void SoldierMotor::TellSpawnerOfMode() {
  const GamePlayHandler* controller = GamePlayHandler::INStance.get();
  if (controller && controller->Mode == GamePlayHandler::kEndlessMode) {
    TellSpawner(objSpawn, "Spawner");
  } else {
    TellSpawner(objSpawn2, "Spawner1");
  }
}

void SoldierMotor::TellSpawner(const engine::Handle<engine::GameObject>& spawner, std::string_view tag) {
  if (!spawner) {
    engine::log::Error("SoldierMotor on " + gameObject().name() + ": no spawner tagged \"" + std::string(tag) +
                       "\" to tell of its end");
    return;
  }
  spawner->BroadcastMessage("killEnemy");
}

engine::Routine SoldierMotor::DieEffect() {
  if (DIED) co_return;
  DIED = true;
  engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
  if (body && isPlayer()) body->AddForce(kPlayerDeathImpulse, engine::ForceMode::Impulse);
  co_await engine::Wait(kDieEffectSeconds);
  // The body is fetched again because it may have been removed during the wait. Only the player
  // was pushed, but the velocity is cleared for enemies too.
  if (engine::Rigidbody* still = gameObject().GetComponent<engine::Rigidbody>()) still->SetVelocity({});
}

// SoldierHealth calls this once the framework has handled the hit, so the health shown is what the
// hit left. The attacker may be null, and then the player's indicator stays as it was.
void SoldierMotor::HitHandled(engine::GameObject* notifiedAttacker) {
  if (isPlayer()) {
    if (notifiedAttacker) PointDamageIndicatorAt(*notifiedAttacker);
  } else {
    ShowRemainingHealth();
  }
  SetHealth();
}

void SoldierMotor::PointDamageIndicatorAt(const engine::GameObject& attacker) {
  const engine::Vector3 towards = attacker.transform().position() - transform().position();
  // The yaw comes from world positions alone; the way the player faces does not enter into it. A
  // yaw of 90 turns the indicator to 90 about its z axis, or to -90 in an endless mission.
  const float yaw = engine::Quaternion::LookRotation(towards).EulerAngles().y;
  SetActive(DamageIndicator, true);
  SetActive(DamageIndicator2, true);
  // Only the first indicator is turned; the second has been shown by now and keeps its rotation.
  if (!DamageIndicator) return;
  const GamePlayHandler* controller = GamePlayHandler::INStance.get();
  const bool endless = controller && controller->Endless;
  DamageIndicator->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, endless ? -yaw : yaw));
}

void SoldierMotor::ShowRemainingHealth() {
  const framework::CharacterHealth* character = health();
  // A soldier at 0 or below gets no number. The cast below drops the fraction, so 45.8 is shown as
  // 45.
  if (!character || character->health() <= 0) return;
  // Just above the head of a soldier whose feet are at its origin.
  constexpr float kPopupHeight = 1.9f;
  FloatingTextController::CreateFloatingText(std::to_string(static_cast<int>(character->health())),
                                             transform().position() + engine::Vector3::Up() * kPopupHeight);
}

void SoldierMotor::SetHealth() {
  if (isPlayer()) return;
  const framework::CharacterHealth* character = health();
  if (HealthSlider && character) HealthSlider->SetValue(character->health());
}

void SoldierMotor::ShowEnemyStats(bool show) {
  SetActive(Can, show);
  if (HealthSlider) HealthSlider->gameObject().SetActive(show);
  SetActive(Icon, show);
}

// Bypasses the death report: the spawner is told and the object goes after 0.1 seconds, but no
// kill is counted and no death sound is played here.
void SoldierMotor::InstantKill() {
  TellSpawnerOfMode();
  world()->Destroy(&gameObject(), kInstantKillRemovalDelay);
}

void SoldierMotor::ADDHEALTH(bool add) {
  framework::CharacterHealth* character = health();
  // A character at 0 is dying: a medkit must not be spent on it.
  if (!isPlayer() || !character || character->isDead() || character->health() <= 0 ||
      character->health() >= character->maxHealth()) {
    return;
  }
  // Passing false only clears the request. Passing true with no medkit in the store leaves it set
  // and spends nothing.
  AddHealth = add;
  if (add && world()->prefs().GetInt(keys::kHalthKitCount) >= 1) SpendMedkit();
}

// Relies on the tests in ADDHEALTH: health() is used without a null check, and the stored count
// must be at least 1 before it is stepped down.
void SoldierMotor::SpendMedkit() {
  AddHealth = false;
  engine::PreferenceStore& prefs = world()->prefs();
  GameManager& progress = GameManager::Instance();
  StepStored(prefs, keys::kHealthCountAchivement, 1);
  progress.HealthCountAchivement = StepHeld(progress.HealthCountAchivement, 1);
  StepStored(prefs, keys::kHalthKitCount, -1);
  health()->SetHealth(health()->maxHealth());
  StartRoutine("ActiveEffect", ActiveEffect());
  // The displays are refreshed after the store has changed, so with 3 medkits before the press
  // they find 2.
  RefreshStats();
  if (GamePlayHandler* controller = GamePlayHandler::INStance.get()) controller->updateMedKit();
}

void SoldierMotor::RefreshStats() {
  if (GetStats* stats = GetStats::Instance.get()) stats->UpdateUi();
}

engine::Routine SoldierMotor::ActiveEffect() {
  SetActive(Healtheffect, true);
  co_await engine::Wait(kHealEffectSeconds);
  SetActive(Healtheffect, false);
}

bool SoldierMotor::OnGrenadeStockCheck() const {
  // Enemies throw from their own count; the player's grenades are the stored ones.
  if (!isPlayer()) return framework::CharacterMotor::OnGrenadeStockCheck();
  return world()->prefs().GetInt(keys::kGernadesCountPlayer) >= 1;
}

// The grenade is paid for when it is taken out, not in OnGrenadeThrow. The answer is true for
// everyone, so this hook does not refuse; the stock is judged in OnGrenadeStockCheck.
bool SoldierMotor::OnGrenadeTakeOutRequested() {
  if (!isPlayer()) return true;
  engine::PreferenceStore& prefs = world()->prefs();
  GameManager& progress = GameManager::Instance();
  progress.GrenadeCountAchivement = StepHeld(progress.GrenadeCountAchivement, 1);
  StepStored(prefs, keys::kGrenadeCountAchivement, 1);
  StepStored(prefs, keys::kGernadesCountPlayer, -1);
  // The counts shown read the store only, so they may be refreshed before the grenade is in hand.
  RefreshStats();
  if (GamePlayHandler* controller = GamePlayHandler::INStance.get()) controller->updateGrenade();
  return true;
}

void SoldierMotor::OnGrenadeThrow(framework::Grenade& /*grenade*/) {
  if (SoundManager* sound = SoundManager::INSTANCe.get()) sound->QernadeThrowSound();
}

bool SoldierMotor::OnFireStepStarting() {
  if (isPlayer()) return true;
  const engine::GameObject* player = watch_.Find(*world(), Player);
  if (!player) return true;
  // An enemy gets false while any shared action flag is set or while the player is running to
  // cover. If no player can be found, the answer above is true.
  return !world()->Subsystem<framework::SharedActionFlags>().any() && !PlayerWatch::IsRunningToCover(*player);
}

// The player's reload adds an effect on the mission controller; the reload itself is let through
// with or without one.
bool SoldierMotor::OnReloadRequested() {
  if (!isPlayer()) return true;
  if (GamePlayHandler* controller = GamePlayHandler::INStance.get()) controller->ReloadingEffect();
  return true;
}

}  // namespace game
