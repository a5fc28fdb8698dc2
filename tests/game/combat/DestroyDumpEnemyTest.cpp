#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/DestroyDumpEnemy.h"
#include "game/combat/Spawner.h"
#include "game/progress/GameManager.h"
#include "tests/game/player/SoldierWorld.h"

namespace game {
namespace {

using testing::MissionMode;
using testing::SoldierWorld;

// An endless mission whose wave spawner sits on the "Spawner" container, a kill box around the
// enemy that is off until armed (as the spawner arms its boxes for a moment) and a solid body on
// the enemy and on the player.
class KillVolumeWorld : public SoldierWorld {
 public:
  KillVolumeWorld() : SoldierWorld(MissionMode::Endless) {
    waveSpawner = world.FindWithTag("Spawner")->AddComponent<Spawner>();
    enemy->gameObject().transform().SetPosition({0, 0, 10});
    enemy->gameObject().AddComponent<engine::CapsuleCollider>(0.3f, 1.8f);
    player->gameObject().AddComponent<engine::CapsuleCollider>(0.3f, 1.8f);
    engine::GameObject* box = world.CreateObject("KillBox");
    box->transform().SetPosition({0, 0, 10});
    killBox = box->AddComponent<engine::BoxCollider>(engine::Vector3{4, 4, 4});
    killBox->SetIsTrigger(true);
    killBox->SetEnabled(false);
    volume = box->AddComponent<DestroyDumpEnemy>();
    volume->Spawner = world.FindWithTag("Spawner");
  }

  // Arms the box for 0.1 s, then waits for the removal.
  void ArmKillBox() {
    killBox->SetEnabled(true);
    StepSeconds(0.1);
    killBox->SetEnabled(false);
    StepSeconds(0.2);
  }

  Spawner* waveSpawner = nullptr;
  engine::BoxCollider* killBox = nullptr;
  DestroyDumpEnemy* volume = nullptr;
};

// An enemy caught in the box is gone at once, without a kill, its spawner told and asked to top
// up the wave.
TEST(DestroyDumpEnemyTest, AnEnemyInTheBoxIsRemovedWithoutAKillAndTheWaveIsToppedUp) {
  KillVolumeWorld scene;
  scene.Frames(1);
  scene.ArmKillBox();
  EXPECT_EQ(scene.world.Find("Enemy"), nullptr);
  EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, 0);
  EXPECT_EQ(scene.spawner->killReports, 1);
  EXPECT_TRUE(scene.waveSpawner->Destroyed);
  EXPECT_EQ(scene.volume->Enemy.get(), nullptr) << "it named the enemy, now destroyed";
}

// Only an enemy counts: the player standing in the box stays and nothing is asked of the spawner.
TEST(DestroyDumpEnemyTest, ThePlayerInTheBoxIsLeftAlone) {
  KillVolumeWorld scene;
  scene.enemy->gameObject().transform().SetPosition({0, 0, 30});
  scene.player->gameObject().transform().SetPosition({0, 0, 10});
  scene.Frames(1);
  scene.ArmKillBox();
  EXPECT_NE(scene.world.Find("Player"), nullptr);
  EXPECT_FALSE(scene.waveSpawner->Destroyed);
  EXPECT_EQ(scene.spawner->killReports, 0);
}

struct BrokenSpawnerCase {
  const char* label;
  bool spawnerObject;
};

// A Spawner reference that is missing or carries no wave spawner is logged once; the enemy is
// still removed.
TEST(DestroyDumpEnemyTest, ASpawnerWithoutAWaveSpawnerIsLoggedOnce) {
  const BrokenSpawnerCase cases[] = {{"no wave spawner on it", true}, {"no object", false}};
  for (const BrokenSpawnerCase& c : cases) {
    SCOPED_TRACE(c.label);
    KillVolumeWorld scene;
    scene.volume->Spawner = c.spawnerObject ? scene.world.CreateObject("Empty") : nullptr;
    scene.Frames(1);
    scene.ArmKillBox();
    EXPECT_EQ(scene.world.Find("Enemy"), nullptr);
    EXPECT_EQ(scene.log.Count("DestroyDumpEnemy on KillBox: its Spawner carries no wave spawner"), 1);
  }
}

// An enemy-tagged object without a motor is not removed, but the wave is topped up all the same.
TEST(DestroyDumpEnemyTest, AnEnemyWithoutAMotorStillTopsUpTheWave) {
  KillVolumeWorld scene;
  engine::GameObject* crate = scene.world.CreateObject("Crate");
  crate->SetTag("Enemy");
  crate->transform().SetPosition({1, 0, 10});
  crate->AddComponent<engine::BoxCollider>(engine::Vector3{0.5f, 0.5f, 0.5f});
  scene.enemy->gameObject().transform().SetPosition({0, 0, 30});
  scene.Frames(1);
  scene.ArmKillBox();
  EXPECT_NE(scene.world.Find("Crate"), nullptr);
  EXPECT_EQ(scene.volume->Enemy.get(), crate);
  EXPECT_TRUE(scene.waveSpawner->Destroyed);
  EXPECT_EQ(scene.spawner->killReports, 0);
}

}  // namespace
}  // namespace game
