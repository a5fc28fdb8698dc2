#pragma once

#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/media/AudioClip.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Slider.h"
#include "framework/CharacterMotor.h"
#include "framework/Grenade.h"
#include "game/combat/PlayerWatch.h"

namespace game {

// The game's rules on a character's motor, for the player (tag "Player") and for every enemy
// soldier alike. The player's death fails the mission; an enemy's death is counted once, heard,
// reported to the spawner of the scene's mode and its object goes 2 seconds later. The player's
// medkits and grenades are spent from the stored counts, its reloads show the HUD's reload ring
// and its hits point the damage-direction arrow at the attacker; an enemy shows its health on
// its bar and, after a hit it survives, as floating damage text. An enemy leaves its aim from
// cover and fires nothing while the player (`Player`, else the object tagged "Player") runs
// between cover points, or while any character runs a custom action or a process.
//
// Its hits come from SoldierHealth on the same object, which calls HitHandled once the
// framework has dealt with a hit.
class SoldierMotor : public framework::CharacterMotor {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Scene data that no rule of the motor uses; listed so that scene files may set it.
  engine::AudioClip GernadeThrowSound;
  // An enemy's health bar, its marker icon and the canvas that holds the bar.
  engine::Handle<engine::Slider> HealthSlider;
  engine::Handle<engine::GameObject> Icon;
  engine::Handle<engine::GameObject> Can;
  // The player's damage-direction arrow (turned about the screen axis) and its flash.
  engine::Handle<engine::GameObject> DamageIndicator;
  engine::Handle<engine::GameObject> DamageIndicator2;
  engine::Handle<engine::GameObject> TextAnim;
  engine::Handle<engine::GameObject> TPC;
  // The counts the rules use live in the preference store, not here.
  int GernadesCountPlayer = 0;
  int HalthKitCount = 0;
  // The last medkit request.
  bool AddHealth = false;
  engine::Handle<engine::GameObject> HelathBAR;
  // Shown for a second after a medkit.
  engine::Handle<engine::GameObject> Healtheffect;
  // The endless ("Spawner") and campaign ("Spawner1") spawner containers, found at wake-up.
  engine::Handle<engine::GameObject> objSpawn;
  engine::Handle<engine::GameObject> objSpawn2;
  int SpawnerID = 0;
  engine::Handle<engine::GameObject> Player;
  int CoverIndex = 0;
  // The death effect has run; never cleared, so it runs once per character object.
  bool DIED = false;
  engine::Handle<engine::GameObject> Sniper;

  bool isPlayer() const { return CompareTag("Player"); }

  // An enemy's bar shows its current health; the player has none.
  void SetHealth();
  // Shows or hides an enemy's status canvas, bar and icon (the crosshair's target).
  void ShowEnemyStats(bool show);
  // The id of the wave spawner that placed this enemy.
  void setName(int id) { SpawnerID = id; }
  // Removes the character at once without counting a kill (a kill volume).
  void InstantKill();
  // The medkit button: the player at less than full health spends one stored medkit and is
  // healed fully.
  void ADDHEALTH(bool add);
  engine::Routine ActiveEffect();
  engine::Routine DieEffect();

  // After the framework has handled a hit; `notifiedAttacker` is the attacker it told of the hit,
  // if it told one.
  void HitHandled(engine::GameObject* notifiedAttacker);

 protected:
  void OnMotorAwake() override;
  void OnMotorStart() override;
  void OnDeadFrame() override;
  void OnFirstDeadFrame() override;
  bool OnGrenadeStockCheck() const override;
  bool OnGrenadeTakeOutRequested() override;
  void OnGrenadeThrow(framework::Grenade& grenade) override;
  bool OnReloadRequested() override;
  bool OnFireStepStarting() override;

 private:
  // Buttons and messages carry no booleans: 0 is false, anything else true.
  void ADDHEALTHByName(int add) { ADDHEALTH(add != 0); }
  void ShowEnemyStatsByName(int show) { ShowEnemyStats(show != 0); }

  void ReportPlayerDeath();
  void ReportEnemyDeath();
  // "killEnemy" to the spawner container of the scene's mode.
  void TellSpawnerOfMode();
  void TellSpawner(const engine::Handle<engine::GameObject>& spawner, std::string_view tag);
  void PointDamageIndicatorAt(const engine::GameObject& attacker);
  void ShowRemainingHealth();
  void SpendMedkit();
  // The stats display of the scene, if it has one.
  static void RefreshStats();

  PlayerWatch watch_;
};

}  // namespace game
