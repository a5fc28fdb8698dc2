/*
 * Starts enemy spawns frame by frame and keeps count of them. Update picks the step for the spawn
 * type; a step calls spawnEnemy, whose InstantiateNow routine raises the counts, waits, and then
 * has PlaceNext create the enemy. killEnemy lowers numEnemy again, and the Normal and wave steps
 * compare that number with `totalEnemy` to refill, open or close a wave. Start must come before
 * any placement, since it fills both the template table and the spawn points. OnDisable takes back
 * what waiting routines have counted or switched on.
 */
#include "game/combat/Spawner.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/mission/GamePlayHandler.h"

namespace game {
namespace {

constexpr double kPlacementDelay = 2;
constexpr double kZoomRequestSeconds = 3;
constexpr double kKillBoxDelay = 10;
constexpr double kKillBoxArmedSeconds = 0.1;
// Every sixth cycle the waves grow by one enemy, up to this many.
constexpr int kMostEnemiesPerWave = 6;

// Same order as `Enemies` in Start, because Index(enemyLevel) picks from both; reordering one
// alone makes the log name the wrong list.
constexpr std::array<std::string_view, kEnemyLevelCount> kListNames = {
    "trencher",
    "trencherGernade",
    "trencherGernadeSniper",
    "staticShooterWithTrencherGernade",
    "shooterFreeAttackerWithCoverGernadeSniper",
    "staticShooterCointainerWithAll",
};

int Index(EnemyLevels level) { return static_cast<int>(level); }

}  // namespace

void Spawner::Describe(engine::ComponentType::Builder& type) {
  type.Field<&Spawner::enemyLevel>("enemyLevel")
      .Field<&Spawner::trencher>("trencher")
      .Field<&Spawner::trencherGernade>("trencherGernade")
      .Field<&Spawner::trencherGernadeSniper>("trencherGernadeSniper")
      .Field<&Spawner::staticShooterWithTrencherGernade>("staticShooterWithTrencherGernade")
      .Field<&Spawner::shooterFreeAttackerWithCoverGernadeSniper>("shooterFreeAttackerWithCoverGernadeSniper")
      .Field<&Spawner::staticShooterCointainerWithAll>("staticShooterCointainerWithAll")
      .Field<&Spawner::SpawnPoints>("SpawnPoints")
      .Field<&Spawner::totalEnemy>("totalEnemy")
      .Field<&Spawner::Spawn>("Spawn")
      .Field<&Spawner::spawnType>("spawnType")
      .Field<&Spawner::waveTimer>("waveTimer")
      .Finite()
      .Field<&Spawner::totalWaves>("totalWaves")
      .Field<&Spawner::BOXColl>("BOXColl")
      .Field<&Spawner::Destroyed>("Destroyed")
      .Field<&Spawner::EnemyCover>("EnemyCover")
      .Field<&Spawner::_controller>("_controller")
      .Operation<&Spawner::SpawnSingle>("SpawnSingle")
      .Operation<&Spawner::killEnemy>("killEnemy")
      .Operation<&Spawner::enableSpawner>("enableSpawner")
      .Operation<&Spawner::disableSpawner>("disableSpawner")
      .Operation<&Spawner::enableTrigger>("enableTrigger")
      .Operation<&Spawner::InstantiateNow>("InstantiateNow")
      .Operation<&Spawner::EnemyDetect>("EnemyDetect")
      .Operation<&Spawner::CheckForEnemy>("CheckForEnemy");
}

void Spawner::Start() {
  // Looked up here rather than on waking: a scene's objects wake as they join, so markers that
  // come later in the scene file would not be found yet.
  SpawnPoints.clear();
  for (engine::GameObject* marker : world()->FindGameObjectsWithTag("SpawnPoins")) SpawnPoints.emplace_back(marker);
  // These are copies, so later changes to the six list fields do not reach the spawner.
  Enemies = {trencher,
             trencherGernade,
             trencherGernadeSniper,
             staticShooterWithTrencherGernade,
             shooterFreeAttackerWithCoverGernadeSniper,
             staticShooterCointainerWithAll};
}

void Spawner::Update() {
  // Switching off stops only new spawns; routines already waiting still place their enemy.
  if (!Spawn) return;
  switch (spawnType) {
    case SpawnTypes::Normal: NormalStep(); break;
    case SpawnTypes::Once: OnceStep(); break;
    case SpawnTypes::Wave: WaveStep(); break;
    case SpawnTypes::TimedWave: TimedWaveStep(); break;
  }
}

void Spawner::NormalStep() {
  // At most one spawn starts per frame. The count rises when a spawn starts, not when its enemy
  // appears, so the placement wait draws no extra spawns.
  if (numEnemy < totalEnemy) spawnEnemy();
}

void Spawner::OnceStep() {
  // Spawns on their way count too: otherwise every frame of the placement wait would start one.
  if (spawnedEnemy + pendingSpawns_ < totalEnemy) spawnEnemy();
  // Placed enemies decide the end, so a spawn that failed is tried again before the switch goes
  // off.
  if (spawnedEnemy >= totalEnemy) Spawn = false;
}

// With `totalWaves` 5 and `totalEnemy` 3, the first frame finds no enemies, raises numWaves to 1
// and sets waveSpawn. The next three frames start one spawn each, and the third closes the wave.
// Another opens when the count is back at zero.
void Spawner::WaveStep() {
  if (numWaves >= totalWaves + 1) return;
  if (waveSpawn) spawnEnemy();
  if (numEnemy == 0) {
    ++numWaves;
    waveSpawn = true;
  }
  // The total is reached in the frame that opens a wave, before its first spawn, so that wave
  // already uses the new level.
  if (numWaves >= totalWaves) {
    numWaves = 0;
    ++Mode;
    Escalate();
  }
  if (numEnemy == totalEnemy) {
    waveSpawn = false;
  } else if (numEnemy < totalEnemy && Destroyed) {
    // Cleared so that one removal reopens the wave once; spawning then goes on until the count is
    // full.
    Destroyed = false;
    waveSpawn = true;
  }
}

void Spawner::Escalate() {
  switch (Mode) {
    case 1: enemyLevel = EnemyLevels::Trencher; break;
    case 2: enemyLevel = EnemyLevels::TrencherGernade; break;
    case 3: enemyLevel = EnemyLevels::TrencherGernadeSniper; break;
    case 4: enemyLevel = EnemyLevels::ShooterFreeAttackerWithCoverGernadeSniper; break;
    case 5: enemyLevel = EnemyLevels::StaticShooterWithTrencherGernade; break;
    default:
      // Sixth cycle: 5 waves of 3 enemies become 6 waves of 4, and with Mode back at 0 the next
      // cycle starts again at Trencher.
      enemyLevel = EnemyLevels::StaticShooterCointainerWithAll;
      ++totalWaves;
      totalEnemy = std::min(totalEnemy + 1, kMostEnemiesPerWave);
      Mode = 0;
      break;
  }
  // The controller is told once per cycle, not once per wave. The level has changed by now even if
  // there is no controller.
  if (GamePlayHandler* controller = GamePlayHandler::INStance.get()) {
    controller->WaveCount();
  } else {
    engine::log::Error("Spawner on " + gameObject().name() + ": no mission controller to count the wave");
  }
}

// The timer counts up, so the first wave waits a full `waveTimer`. With `totalWaves` 5, the sixth
// expiry raises numWaves to 6 and the next frame switches the spawner off before anything spawns,
// which leaves five waves.
void Spawner::TimedWaveStep() {
  if (numWaves > totalWaves) {
    Spawn = false;
    return;
  }
  timeTillWave += time().deltaTime;
  if (waveSpawn) spawnEnemy();
  if (timeTillWave >= waveTimer) {
    timeTillWave = 0;
    waveSpawn = true;
    ++numWaves;
    // Enemies left from the last wave do not use up places in the new one.
    numEnemy = 0;
  }
  if (numEnemy == totalEnemy) waveSpawn = false;
}

// OnDisable stops the routine by this name, so the two strings must stay the same.
void Spawner::spawnEnemy() { StartRoutine("InstantiateNow", InstantiateNow()); }

engine::Routine Spawner::InstantiateNow() {
  StartRoutine("EnemyDetect", EnemyDetect());
  ++SpawnID;
  ++numEnemy;
  ++pendingSpawns_;
  co_await engine::Wait(kPlacementDelay);
  // From here OnDisable no longer takes this spawn back, so a failed placement must undo its own
  // counts.
  --pendingSpawns_;
  if (!PlaceNext(SpawnID)) {
    // Nothing came of this spawn, so it must not hold a wave open.
    --SpawnID;
    --numEnemy;
    co_return;
  }
  StartRoutine("CheckForEnemy", CheckForEnemy());
}

// Places its enemy without the wait, the zoom request or the kill boxes that go with
// InstantiateNow.
void Spawner::SpawnSingle() {
  SpawnID = spawnID;
  ++numEnemy;
  if (spawnID > static_cast<int>(CurrentList().size()) - 1) spawnID = 0;
  if (!PlaceNext(SpawnID)) --numEnemy;
  ++spawnID;
}

const std::vector<engine::TemplateRef>& Spawner::CurrentList() const { return Enemies[Index(enemyLevel)]; }

bool Spawner::CanPlace(const std::vector<engine::TemplateRef>& list) {
  bool& reported = reportedBadList_[Index(enemyLevel)];
  // The empty test is needed because all_of is true for an empty list. One entry without a
  // template bars the whole list, since PlaceNext dereferences the entry it reaches without a
  // check of its own.
  const bool listUsable = !list.empty() && std::all_of(list.begin(), list.end(), [](const auto& entry) { return bool(entry); });
  if (!listUsable && !reported) {
    reported = true;
    engine::log::Error("Spawner on " + gameObject().name() + ": the enemy list \"" +
                       std::string(kListNames[Index(enemyLevel)]) + "\" is empty or names no template; nothing is spawned from it");
  }
  const bool pointsUsable = !SpawnPoints.empty() && std::all_of(SpawnPoints.begin(), SpawnPoints.end(), [](const auto& point) { return bool(point); });
  if (!pointsUsable && !reportedNoSpawnPoints_) {
    reportedNoSpawnPoints_ = true;
    engine::log::Error("Spawner on " + gameObject().name() +
                       ": no spawn points (objects tagged \"SpawnPoins\") to place enemies at; nothing is spawned");
  }
  return listUsable && pointsUsable;
}

bool Spawner::PlaceNext(int idForEnemy) {
  const std::vector<engine::TemplateRef>& list = CurrentList();
  if (!CanPlace(list)) return false;
  // The counter carries over when the level changes, so it is checked before use: at 4 with a new
  // list of two, it goes back to 0. Templates and points advance separately, so two templates and
  // three points pair up as 0-0, 1-1, 0-2, 1-0.
  if (arayLengthCounter > static_cast<int>(list.size()) - 1) arayLengthCounter = 0;
  if (SpwanPointcount > static_cast<int>(SpawnPoints.size()) - 1) SpwanPointcount = 0;
  const engine::GameObject& point = *SpawnPoints[SpwanPointcount];
  engine::GameObject* enemy = world()->Instantiate(*list[arayLengthCounter].object, point.transform().position(),
                                                   engine::Quaternion::Identity());
  ++spawnedEnemy;
  ++arayLengthCounter;
  ++SpwanPointcount;
  enemy->SendMessage("setName", idForEnemy);
  return true;
}

// Nothing here tells which enemy died, so each death must be reported exactly once; a second
// report would free a place that is still taken.
void Spawner::killEnemy() {
  --numEnemy;
  --SpawnID;
}

void Spawner::enableSpawner(int sID) {
  if (sID == SpawnID) Spawn = true;
}

void Spawner::disableSpawner(int sID) {
  if (sID == SpawnID) Spawn = false;
}

void Spawner::enableTrigger() { Spawn = true; }

engine::Routine Spawner::EnemyDetect() {
  ++zoomRoutines_;
  SetZoomRequest(true);
  co_await engine::Wait(kZoomRequestSeconds);
  --zoomRoutines_;
  SetZoomRequest(false);
}

// Started only after a successful placement, so the boxes arm about 12 seconds after the spawn
// began: 2 of placement wait and 10 here.
engine::Routine Spawner::CheckForEnemy() {
  co_await engine::Wait(kKillBoxDelay);
  ArmKillBoxes(true);
  co_await engine::Wait(kKillBoxArmedSeconds);
  ArmKillBoxes(false);
}

void Spawner::ArmKillBoxes(bool armed) {
  boxesArmed_ = armed;
  for (const auto& box : BOXColl) {
    if (box) box->SetEnabled(armed);
  }
}

void Spawner::SetZoomRequest(bool on) {
  if (_controller) _controller->SetZoomInput(on);
}

void Spawner::OnDisable() {
  // Whatever was waiting stops here (with the object, and with the component alike): spawns that
  // never placed their enemy are taken back, and a raised zoom request or armed kill box is not
  // left behind for good.
  StopRoutine("InstantiateNow");
  StopRoutine("EnemyDetect");
  StopRoutine("CheckForEnemy");
  // A stopped routine never reaches its own decrement, so the counts are settled here: with 3
  // counted and 2 still waiting, numEnemy drops to 1.
  numEnemy -= pendingSpawns_;
  SpawnID -= pendingSpawns_;
  pendingSpawns_ = 0;
  if (zoomRoutines_ > 0) SetZoomRequest(false);
  zoomRoutines_ = 0;
  if (boxesArmed_) ArmKillBoxes(false);
}

}  // namespace game
