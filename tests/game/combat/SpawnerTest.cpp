/*
 * Runs a Spawner in a small mission world frame by frame and checks its ways of spawning, its
 * switching on and off, its kill boxes and its messages. The tests set the spawner's fields, call
 * Begin to activate its object, step frames, and then compare its counts with the enemies found by
 * tag. A timed spawn counts as live from the frame it starts, but its enemy stands in the world
 * only two seconds later, so exact frame numbers matter. The spawn id and the cycle counter are
 * static and are reset by each new SpawnerWorld.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/combat/Spawner.h"
#include "game/mission/GamePlayHandler.h"
#include "game/player/SoldierMotor.h"
#include "tests/game/combat/SpawnerWorld.h"

namespace game::testing {
namespace {

// What one cycle of waves (between two calls of the mission's wave counter) brought.
struct Cycle {
  int waves = 0;
  int enemiesPerWave = 0;
  std::set<std::string> kinds;
  bool operator==(const Cycle&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cycle& cycle) {
  out << cycle.waves << " waves of " << cycle.enemiesPerWave << " from";
  for (const std::string& kind : cycle.kinds) out << " " << kind;
  return out;
}

// Plays the wave type with every enemy killed as soon as it is placed, until `cycles` cycles are
// complete, and returns what each cycle brought.
std::vector<Cycle> PlayCycles(SpawnerWorld& scene, int cycles) {
  std::vector<Cycle> played(1);
  int wavePlaced = 0;
  // The last element is the cycle still in progress, so the loop runs until there is one more than
  // asked for, and the open one is dropped at the end. The limit of 36000 frames, ten minutes,
  // ends a run whose waves stall; the list then comes out short.
  for (int frame = 0; frame < 60 * 60 * 10 && static_cast<int>(played.size()) <= cycles; ++frame) {
    const int waveBefore = GamePlayHandler::DummywaveNo;
    scene.Frames(1);
    for (engine::GameObject* enemy : scene.Enemies()) played.back().kinds.insert(enemy->name());
    const int killed = scene.KillAll();
    wavePlaced += killed;
    // A wave's enemies can appear on successive frames. Three placed one by one take liveCount
    // from 3 to 2, 1 and 0 while wavePlaced gathers 1, 2 and 3, so only the last kill closes the
    // wave.
    if (killed > 0 && scene.spawner->liveCount() == 0) {
      ++played.back().waves;
      played.back().enemiesPerWave = wavePlaced;
      wavePlaced = 0;
    }
    if (GamePlayHandler::DummywaveNo != waveBefore) played.emplace_back();
  }
  played.pop_back();
  return played;
}

TEST(SpawnerWaves, CyclesEscalateThroughTheLevelsAndGrowAfterSix) {
  SpawnerWorld scene;
  scene.spawner->spawnType = SpawnTypes::Wave;
  scene.Begin();
  const std::vector<Cycle> expected = {
      {4, 3, {"L0"}},  // the first cycle counts its first wave before anything is spawned
      {5, 3, {"L0"}},
      {5, 3, {"L1"}},
      {5, 3, {"L2"}},
      {5, 3, {"L4"}},  // level 4 comes before level 3
      {5, 3, {"L3"}},
      {6, 4, {"L5"}},  // six cycles done: one wave longer, one enemy bigger
      {6, 4, {"L0"}},
      {6, 4, {"L1"}},
  };
  EXPECT_EQ(PlayCycles(scene, static_cast<int>(expected.size())), expected);
  EXPECT_EQ(GamePlayHandler::DummywaveNo, static_cast<int>(expected.size()));
}

TEST(SpawnerWaves, TheWaveSizeIsHeldToSixAfterTheSixthCycle) {
  struct Case {
    int sceneSize;
    int afterSixCycles;
  };
  // Growth by one stops at six: 3 becomes 4 and 5 becomes 6, but 6 stays, and 8, which the first
  // six cycles use unchanged, is cut to 6.
  for (const Case& c : {Case{3, 4}, Case{5, 6}, Case{6, 6}, Case{8, 6}}) {
    SpawnerWorld scene;
    scene.spawner->spawnType = SpawnTypes::Wave;
    scene.spawner->totalEnemy = c.sceneSize;
    scene.Begin();
    const std::vector<Cycle> cycles = PlayCycles(scene, 7);
    ASSERT_EQ(cycles.size(), 7u);
    EXPECT_EQ(cycles[5].enemiesPerWave, c.sceneSize) << "scene size " << c.sceneSize;
    EXPECT_EQ(cycles[6].enemiesPerWave, c.afterSixCycles) << "scene size " << c.sceneSize;
  }
}

TEST(SpawnerWaves, AKillVolumeTopsUpTheWaveAndTheLastRemovalStartsTheNext) {
  SpawnerWorld scene;
  scene.spawner->spawnType = SpawnTypes::Wave;
  scene.Begin();
  scene.Frames(4);  // wave counted, three spawns started
  scene.StepSeconds(2.1);
  ASSERT_EQ(scene.Enemies().size(), 3u);
  // The volume removes one and marks the spawner; the wave gets one more, not a new wave.
  scene.holder->BroadcastMessage("killEnemy");
  scene.world.Destroy(scene.Enemies()[0]);
  scene.spawner->Destroyed = true;
  scene.StepSeconds(2.1);
  // Three placed at first plus one in replacement; the live count did not reach zero, so wave 1
  // goes on.
  EXPECT_EQ(scene.spawner->placedCount(), 4);
  EXPECT_EQ(scene.spawner->waveNumber(), 1);
  EXPECT_EQ(scene.KillAll(), 3);
  scene.Frames(2);
  EXPECT_EQ(scene.spawner->waveNumber(), 2);
}

TEST(SpawnerNormal, KeepsItsCountAliveOneSpawnAFramePlacedTwoSecondsLater) {
  SpawnerWorld scene;
  scene.Begin();
  scene.Frames(3);
  EXPECT_EQ(scene.spawner->liveCount(), 3);
  // The first spawn started on frame 1 and is due about frame 121. After 3 + 116 = 119 frames
  // nothing stands yet; four more make 123, when all three do.
  scene.Frames(116);
  EXPECT_TRUE(scene.Enemies().empty());
  scene.Frames(4);
  ASSERT_EQ(scene.Enemies().size(), 3u);
  // Templates and points are used in turn.
  const std::vector<engine::GameObject*> placed = scene.Enemies();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(placed[i]->transform().position().x, 10.0f * i);
  scene.holder->BroadcastMessage("killEnemy");
  scene.world.Destroy(placed[0]);
  scene.Frames(1);
  EXPECT_EQ(scene.spawner->liveCount(), 3);
  scene.StepSeconds(2);
  EXPECT_EQ(scene.Enemies().size(), 3u);
  EXPECT_EQ(scene.spawner->placedCount(), 4);
}

TEST(SpawnerOnce, PlacesItsEnemiesOnceAndStops) {
  SpawnerWorld scene;
  scene.spawner->spawnType = SpawnTypes::Once;
  scene.spawner->totalEnemy = 4;
  scene.Begin();
  scene.StepSeconds(10);
  EXPECT_EQ(scene.spawner->placedCount(), 4);
  EXPECT_EQ(scene.Enemies().size(), 4u);
  EXPECT_FALSE(scene.spawner->Spawn);
}

TEST(SpawnerTimedWave, FiveWavesOnTheTimerThenOff) {
  SpawnerWorld scene;
  scene.spawner->spawnType = SpawnTypes::TimedWave;
  scene.spawner->waveTimer = 5;
  scene.spawner->totalEnemy = 2;
  scene.Begin();
  scene.StepSeconds(4.9);
  EXPECT_EQ(scene.spawner->liveCount(), 0);
  // Sixty more seconds hold about twelve periods of 5 s, yet only five waves of 2 come, hence 10.
  scene.StepSeconds(60);
  // Nobody dies here: the older waves' enemies do not count against a new wave.
  EXPECT_EQ(scene.spawner->placedCount(), 10);
  EXPECT_FALSE(scene.spawner->Spawn);
}

TEST(SpawnerLifecycle, SwitchedOffDuringTheWaitTakesBackItsUnplacedSpawns) {
  SpawnerWorld scene;
  scene.spawner->spawnType = SpawnTypes::Wave;
  scene.spawner->BOXColl = {scene.world.CreateObject("Box")->AddComponent<engine::BoxCollider>()};
  scene.spawner->BOXColl[0]->SetEnabled(false);
  scene.Begin();
  scene.Frames(4);
  ASSERT_EQ(scene.spawner->liveCount(), 3);
  ASSERT_TRUE(scene.controller->zoomInput());
  scene.holder->SetActive(false);
  EXPECT_EQ(scene.spawner->liveCount(), 0);
  EXPECT_EQ(Spawner::SpawnID, 0);
  EXPECT_FALSE(scene.controller->zoomInput());
  // Back on, the taken-back wave counts as passed: the next one comes and ends like any other.
  scene.holder->SetActive(true);
  // 2.2 s is 132 frames: 120 for the two-second wait and a dozen to count the wave and start its
  // three spawns.
  scene.StepSeconds(2.2);
  EXPECT_EQ(scene.spawner->waveNumber(), 2);
  EXPECT_EQ(scene.KillAll(), 3);
  scene.Frames(2);
  EXPECT_EQ(scene.spawner->waveNumber(), 3);
}

TEST(SpawnerLifecycle, KillBoxesArmForATenthOfASecondTenSecondsAfterAPlacement) {
  // Left armed, or switched off while armed: either way the box ends disarmed.
  for (const bool switchedOff : {false, true}) {
    SpawnerWorld scene;
    scene.spawner->spawnType = SpawnTypes::Once;
    scene.spawner->totalEnemy = 1;
    engine::BoxCollider* box = scene.world.CreateObject("Box")->AddComponent<engine::BoxCollider>();
    box->SetEnabled(false);
    scene.spawner->BOXColl = {box};
    scene.Begin();
    int frame = 0;
    while (!box->enabled() && frame < 1000) {
      scene.Frames(1);
      ++frame;
    }
    // Started on frame 1, placed 2 s later, armed 10 s after that.
    EXPECT_NEAR(frame, 721, 1);
    if (switchedOff) {
      scene.holder->SetActive(false);
      EXPECT_FALSE(box->enabled());
      continue;
    }
    // A tenth of a second is 6 frames: after 4 the box is still armed, after 8 it is not.
    scene.Frames(4);
    EXPECT_TRUE(box->enabled());
    scene.Frames(4);
    EXPECT_FALSE(box->enabled());
  }
}

TEST(SpawnerLifecycle, TheZoomRequestIsRaisedForThreeSecondsAfterASpawnStarts) {
  SpawnerWorld scene;
  scene.spawner->spawnType = SpawnTypes::Once;
  scene.spawner->totalEnemy = 1;
  scene.Begin();
  scene.Frames(1);
  EXPECT_TRUE(scene.controller->zoomInput());
  // 2.95 s is 177 frames, which makes 178 in all, just short of the 180 in three seconds; four
  // more pass the end.
  scene.StepSeconds(2.95);
  EXPECT_TRUE(scene.controller->zoomInput());
  scene.Frames(4);
  EXPECT_FALSE(scene.controller->zoomInput());
}

TEST(SpawnerFaults, AnEmptyListOrNoSpawnPointsSpawnsNothingWithOneLine) {
  struct Case {
    int spawnPoints;
    bool emptyList;
    const char* line;
  };
  for (const Case& c : {Case{3, true, "the enemy list \"trencherGernade\" is empty"},
                        Case{0, false, "no spawn points (objects tagged \"SpawnPoins\")"}}) {
    SpawnerWorld scene(c.spawnPoints);
    scene.spawner->enemyLevel = EnemyLevels::TrencherGernade;
    if (c.emptyList) scene.spawner->trencherGernade.clear();
    scene.Begin();
    scene.StepSeconds(12);
    EXPECT_TRUE(scene.Enemies().empty()) << c.line;
    // Twelve seconds is 720 frames, so a count of one also shows that the line is not repeated
    // frame after frame.
    EXPECT_EQ(scene.log.Count(c.line), 1) << c.line;
  }
}

TEST(SpawnerFaults, AWaveOfAnEmptyLevelPassesAndTheNextLevelFights) {
  SpawnerWorld scene;
  scene.spawner->spawnType = SpawnTypes::Wave;
  scene.spawner->trencher.clear();
  scene.Begin();
  // The first two cycles are of level 0: nothing fights, the waves pass, level 1 comes.
  const std::vector<Cycle> cycles = PlayCycles(scene, 3);
  ASSERT_EQ(cycles.size(), 3u);
  // PlayCycles counts a wave only when something was killed, so the two empty cycles have no waves
  // to compare. The third must look just as it does when level 0 has enemies: five waves of three.
  EXPECT_EQ(cycles[2], (Cycle{5, 3, {"L1"}}));
}

TEST(SpawnerMessages, ANewEnemyTakesTheRunningSpawnIdAsItsSpawnerId) {
  SpawnerWorld scene;
  auto soldier = engine::GameObject::Create("Soldier");
  soldier->SetTag("Enemy");
  SoldierMotor* motor = soldier->AddComponent<SoldierMotor>();
  scene.spawner->trencher = {{"soldier", soldier}};
  scene.spawner->spawnType = SpawnTypes::Once;
  scene.spawner->totalEnemy = 2;
  scene.Begin();
  scene.StepSeconds(2.2);
  const std::vector<engine::GameObject*> placed = scene.Enemies();
  ASSERT_EQ(placed.size(), 2u);
  // The id is read when a soldier is placed, not when its spawn starts. Both spawns have started
  // by the time the first soldier appears, so both get 2 rather than 1 and 2.
  EXPECT_EQ(placed[0]->GetComponent<SoldierMotor>()->SpawnerID, 2);
  EXPECT_EQ(placed[1]->GetComponent<SoldierMotor>()->SpawnerID, 2);
  EXPECT_EQ(motor->SpawnerID, 0);
}

TEST(SpawnerMessages, SpawnSingleRestartsItsIdsButSendsTheOldOne) {
  SpawnerWorld scene;
  scene.spawner->Spawn = false;
  scene.Begin();
  scene.Frames(1);
  // No frame passes before the enemies are read, so SpawnSingle places at once, without the
  // two-second wait.
  scene.spawner->SpawnSingle();
  scene.spawner->SpawnSingle();
  // One template in the list: the second call's id 1 is past it.
  std::vector<int> ids;
  for (engine::GameObject* enemy : scene.Enemies()) ids.push_back(enemy->GetComponent<NameTaker>()->received.at(0));
  EXPECT_EQ(ids, (std::vector<int>{0, 1}));
  // The first call sends 0 and leaves the id at 1. The second sends 1 but starts again from 0, so
  // the id ends at 1 and not 2.
  EXPECT_EQ(Spawner::SpawnID, 1);
}

TEST(SpawnerMessages, SwitchesByIdAndByTrigger) {
  SpawnerWorld scene;
  scene.Begin();
  // Set by hand, with no frame run afterwards that could change it: 6 does not match and is
  // ignored, 7 does. enableTrigger takes no id.
  Spawner::SpawnID = 7;
  scene.spawner->disableSpawner(6);
  EXPECT_TRUE(scene.spawner->Spawn);
  scene.spawner->disableSpawner(7);
  EXPECT_FALSE(scene.spawner->Spawn);
  scene.spawner->enableSpawner(7);
  EXPECT_TRUE(scene.spawner->Spawn);
  scene.spawner->Spawn = false;
  scene.spawner->enableTrigger();
  EXPECT_TRUE(scene.spawner->Spawn);
}

TEST(SpawnerLevels, ALevelChangedDuringTheWaitChangesWhatIsPlaced) {
  SpawnerWorld scene;
  scene.spawner->spawnType = SpawnTypes::Once;
  scene.spawner->totalEnemy = 1;
  scene.Begin();
  scene.Frames(1);
  // The list is chosen when the enemy is placed, so a spawn already waiting under another level
  // still brings an "L5".
  scene.spawner->enemyLevel = EnemyLevels::StaticShooterCointainerWithAll;
  scene.StepSeconds(2.1);
  ASSERT_EQ(scene.Enemies().size(), 1u);
  EXPECT_EQ(scene.Enemies()[0]->name(), "L5");
}

}  // namespace
}  // namespace game::testing
