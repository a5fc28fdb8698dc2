#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/messages/MessageArg.h"
#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"
#include "framework/CharacterHealth.h"
#include "framework/HitRecord.h"
#include "game/GameComponents.h"
#include "game/combat/CampaignSpawner.h"
#include "game/combat/Spawner.h"
#include "game/mission/GamePlayHandler.h"
#include "game/player/SoldierMotor.h"
#include "game/progress/GameManager.h"
#include "tests/game/combat/SpawnerWorld.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game::testing {
namespace {

// Answers the level-won routine that reaching the kill target starts on the controller's object.
class LevelWonStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&LevelWonStandIn::LevelCompleteed>("LevelCompleteed");
  }
  engine::Routine LevelCompleteed() {
    ++started;
    co_await engine::NextFrame();
  }
  int started = 0;
};

// Plays a small mission scene of tests/game/combat/scenes with the game's content templates as
// the enemies. The test stands in for the player: it keeps the player's health full and shoots
// every enemy through its health half a second after it appears. An enemy whose template carries
// the game's motor reports its own death; for one built on the framework's plain motor the test
// does what the game's motor does at death (count the kill, tell the spawner, remove the body
// 2 s later), so that the run is the same whichever the templates are.
class CombatScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr int kFramesBeforeTheShot = 30;

  CombatScene() {
    Spawner::SpawnID = 0;
    RegisterGameComponents(content.components());
    content.clips().AddDescribedSounds(content.root() / "sounds");
    scenes.Configure(content, {});
  }

  void Open(const std::string& file, const std::string& sceneName) {
    ASSERT_TRUE(scenes.LoadSceneFile(std::string(REDOUBT_CONTENT_DIR) + "/../tests/game/combat/scenes/" + file, sceneName));
    world.Step(kFrame);
    ASSERT_EQ(world.activeSceneName(), sceneName);
    player = world.Find("Player");
    world.Find("Player")->AddComponent<WeaponsStandIn>();
    levelWon = world.Find("GamePlay")->AddComponent<LevelWonStandIn>();
  }

  void Frame() {
    player->GetComponent<framework::CharacterHealth>()->SetHealth(1000);
    world.Step(kFrame);
    ++frame_;
    for (engine::GameObject* enemy : world.FindGameObjectsWithTag("Enemy")) Track(enemy);
    for (Tracked& enemy : tracked_) Fight(enemy);
    std::erase_if(tracked_, [](const Tracked& enemy) { return !enemy.object; });
  }

  int shotDead() const { return shotDead_; }

  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  FreshGameManager fresh{world};
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  engine::GameObject* player = nullptr;
  LevelWonStandIn* levelWon = nullptr;

 private:
  struct Tracked {
    engine::Handle<engine::GameObject> object;
    int seenAt;
    bool shot = false;
    bool reported = false;
  };

  void Track(engine::GameObject* enemy) {
    for (const Tracked& known : tracked_) {
      if (known.object.get() == enemy) return;
    }
    tracked_.push_back({enemy, frame_});
  }

  void Fight(Tracked& enemy) {
    if (!enemy.object) return;
    framework::CharacterHealth* health = enemy.object->GetComponent<framework::CharacterHealth>();
    ASSERT_NE(health, nullptr) << enemy.object->name();
    if (!enemy.shot && frame_ - enemy.seenAt >= kFramesBeforeTheShot) {
      framework::HitRecord hit;
      hit.damage = 10000;
      hit.attacker = player;
      hit.target = enemy.object;
      hit.position = enemy.object->transform().position();
      enemy.object->SendMessage("OnHit", engine::MessageArg::Record(hit));
      enemy.shot = true;
    }
    if (!health->isDead() || enemy.reported) return;
    enemy.reported = true;
    ++shotDead_;
    if (enemy.object->GetComponent<SoldierMotor>()) return;
    GamePlayHandler* controller = GamePlayHandler::INStance.get();
    controller->TotalKills(1);
    world.FindWithTag(controller->Mode == GamePlayHandler::kEndlessMode ? "Spawner" : "Spawner1")->BroadcastMessage("killEnemy");
    world.Destroy(enemy.object.get(), 2);
  }

  std::vector<Tracked> tracked_;
  int frame_ = 0;
  int shotDead_ = 0;
};

TEST_F(CombatScene, TheEndlessModeFightsThroughTenWaves) {
  Open("EndlessWaves.json", "EndLessMode");
  const Spawner* spawner = world.Find("Spawner")->GetComponent<Spawner>();
  ASSERT_NE(spawner, nullptr);
  int spawnerWaves = 0;
  int lastWave = spawner->waveNumber();
  for (int i = 0; i < 60 * 60 * 10 && GamePlayHandler::DummywaveNo < 10; ++i) {
    Frame();
    if (spawner->waveNumber() != lastWave) ++spawnerWaves;
    lastWave = spawner->waveNumber();
  }
  EXPECT_EQ(GamePlayHandler::DummywaveNo, 10);
  EXPECT_EQ(world.Find("HUD/WaveSprite/Counter")->GetComponent<engine::Text>()->text(), "10");
  // Four waves, five in each of the next five cycles, then six: 4 + 25 + 24 = 53 waves fought,
  // and the first of the eleventh cycle begun.
  EXPECT_EQ(spawnerWaves, 54);
  EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, shotDead());
  // Six cycles of three, then waves of four.
  EXPECT_EQ(shotDead(), (4 + 5 * 5) * 3 + 6 * 4 * 4);
  EXPECT_GT(player->GetComponent<framework::CharacterHealth>()->health(), 0);
}

TEST_F(CombatScene, TheCampaignLevelReachesItsKillTargetAndStopsSending) {
  Open("CampaignGroups.json", "Level01Test");
  world.Step(kFrame);
  GamePlayHandler* controller = GamePlayHandler::INStance.get();
  ASSERT_NE(controller, nullptr);
  // The objective screen's button.
  controller->StartCampaign();
  const CampaignSpawner* spawner = world.Find("Spawner")->GetComponent<CampaignSpawner>();
  ASSERT_NE(spawner, nullptr);
  for (int i = 0; i < 60 * 60 && levelWon->started == 0; ++i) Frame();
  // Level index 0: groups of 1, 2 and 3 make the kill target of 6.
  EXPECT_EQ(levelWon->started, 1);
  EXPECT_EQ(spawner->killedEnemy, 6);
  EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, 6);
  for (int i = 0; i < 60 * 10; ++i) Frame();
  EXPECT_EQ(shotDead(), 6);
  EXPECT_TRUE(world.FindGameObjectsWithTag("Enemy").empty());
}

}  // namespace
}  // namespace game::testing
