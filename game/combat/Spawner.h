#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/CharacterController.h"
#include "game/combat/EnemyLevels.h"
#include "game/combat/SpawnTypes.h"

namespace game {

// Fills a mission scene with enemies from its six template lists, each new enemy at the next of
// the scene's spawn-point markers (tag "SpawnPoins"), by one of four spawn types. In the `Wave`
// type it is the endless mode's enemy source: every cleared cycle of waves moves it to the next
// enemy level and advances the mission's wave counter, and every six cycles make the waves
// longer and bigger.
//
// It learns of deaths only through "killEnemy", which a dying enemy broadcasts to the object
// tagged "Spawner". It keeps no reference to the enemies it placed: it only counts. A spawn is
// counted when it starts and places its enemy 2 seconds later.
class Spawner : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Running spawn counter shared by every wave spawner of the process: up when a spawn starts,
  // down at each reported death, overwritten by SpawnSingle. New enemies receive it by "setName".
  static inline int SpawnID = 0;

  EnemyLevels enemyLevel = EnemyLevels::Trencher;
  std::vector<engine::TemplateRef> trencher;
  std::vector<engine::TemplateRef> trencherGernade;
  std::vector<engine::TemplateRef> trencherGernadeSniper;
  std::vector<engine::TemplateRef> staticShooterWithTrencherGernade;
  std::vector<engine::TemplateRef> shooterFreeAttackerWithCoverGernadeSniper;
  std::vector<engine::TemplateRef> staticShooterCointainerWithAll;
  // Replaced by the scene's markers when the spawner starts.
  std::vector<engine::Handle<engine::GameObject>> SpawnPoints;
  int totalEnemy = 3;
  // Master switch: nothing happens while it is off.
  bool Spawn = true;
  SpawnTypes spawnType = SpawnTypes::Normal;
  float waveTimer = 30;
  int totalWaves = 5;
  // Kill boxes, armed for a tenth of a second 10 seconds after each spawn.
  std::vector<engine::Handle<engine::BoxCollider>> BOXColl;
  // Set by a kill volume that removed an enemy, so that the wave is topped up.
  bool Destroyed = false;
  std::vector<engine::Handle<engine::GameObject>> EnemyCover;
  // The player's controller, whose zoom request is raised while spawns arrive.
  engine::Handle<framework::CharacterController> _controller;

  float TimeTillWave() const { return timeTillWave; }
  int mode() const { return Mode; }
  int waveNumber() const { return numWaves; }
  // Spawns started and not yet reported dead.
  int liveCount() const { return numEnemy; }
  int placedCount() const { return spawnedEnemy; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // One immediate spawn, with the id of the spawner's own sequence.
  void SpawnSingle();
  void killEnemy();
  void enableSpawner(int sID);
  void disableSpawner(int sID);
  void enableTrigger();

  engine::Routine InstantiateNow();
  engine::Routine EnemyDetect();
  engine::Routine CheckForEnemy();

 private:
  void spawnEnemy();
  void NormalStep();
  void OnceStep();
  void WaveStep();
  void TimedWaveStep();
  // The row of the new `Mode` once a cycle of waves is complete.
  void Escalate();
  // Places the next template of the current level at the next spawn point; false, logged once
  // per list, when the list or the spawn points are empty.
  bool PlaceNext(int idForEnemy);
  const std::vector<engine::TemplateRef>& CurrentList() const;
  bool CanPlace(const std::vector<engine::TemplateRef>& list);
  void SetZoomRequest(bool on);
  void ArmKillBoxes(bool armed);

  std::array<std::vector<engine::TemplateRef>, kEnemyLevelCount> Enemies;
  int numEnemy = 0;
  int spawnedEnemy = 0;
  bool waveSpawn = false;
  float timeTillWave = 0;
  int numWaves = 0;
  int Mode = 0;
  int spawnID = 0;
  int arayLengthCounter = 0;
  int SpwanPointcount = 0;
  // Spawns that are waiting to place their enemy; undone if the spawner goes inactive meanwhile.
  int pendingSpawns_ = 0;
  // Zoom-request routines that have not yet switched the request off.
  int zoomRoutines_ = 0;
  bool boxesArmed_ = false;
  // Each unusable list is reported once, not at every spawn.
  std::array<bool, kEnemyLevelCount> reportedBadList_{};
  bool reportedNoSpawnPoints_ = false;
};

}  // namespace game
