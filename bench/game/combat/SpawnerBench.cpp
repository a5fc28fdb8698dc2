#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "framework/CharacterHealth.h"
#include "game/GameComponents.h"
#include "game/combat/CampaignSpawner.h"
#include "game/combat/Spawner.h"
#include "game/mission/GamePlayHandler.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
const std::filesystem::path kScenes = kRoot / "tests" / "game" / "combat" / "scenes";

using Clock = std::chrono::steady_clock;

class WeaponsStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&WeaponsStandIn::updateWeapons>("updateWeapons");
  }
  void updateWeapons() {}
};

class LevelWonStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&LevelWonStandIn::LevelCompleteed>("LevelCompleteed");
  }
  void LevelCompleteed() {}
};

// One of the spawner test scenes, loaded with the game's content templates as its enemies. The
// log is captured: the framework's plain enemy templates answer no "setName", and writing that
// line to the terminal would be measured with the spawn.
struct CombatScene {
  explicit CombatScene(const std::string& file, const std::string& sceneName) {
    RegisterGameComponents(content.components());
    // The soldiers' figures name their sounds.
    content.clips().AddDescribedSounds(content.root() / "sounds");
    GameManager::Connect(world);
    scenes.Configure(content, {});
    scenes.LoadSceneFile(kScenes / file, sceneName);
    world.Step(kFrameSeconds);
    world.Find("Player")->AddComponent<WeaponsStandIn>();
    world.Find("GamePlay")->AddComponent<LevelWonStandIn>();
    world.Step(kFrameSeconds);
  }

  std::vector<engine::GameObject*> Enemies() const { return world.FindGameObjectsWithTag("Enemy"); }
  // Every enemy goes at once, reported to `spawner` as a dying enemy reports.
  void ClearEnemies(engine::GameObject& spawner) {
    for (engine::GameObject* enemy : Enemies()) {
      spawner.BroadcastMessage("killEnemy");
      world.Destroy(enemy);
    }
  }

  engine::LogCapture log;
  engine::ContentLibrary content{kRoot / "content"};
  engine::World world;
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
};

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The campaign spawner sends its largest group: four copies of a level's placed entries.
void BM_CampaignGroupOfFour(benchmark::State& state) {
  CombatScene scene("CampaignGroups.json", "Level21Test");
  GameManager::Instance().CurrentLevelNumber = 2;
  // The spawner's object is inactive until play begins, so it is reached through the controller;
  // the game has not started, so the spawner sends nothing on its own between the measurements.
  engine::GameObject* holder = GamePlayHandler::INStance->spawner.get();
  holder->SetActive(true);
  auto* spawner = holder->GetComponent<CampaignSpawner>();
  for (auto _ : state) {
    spawner->totalEnemy = 4;
    const Clock::time_point start = Clock::now();
    spawner->spawnEnemy();
    state.SetIterationTime(Seconds(start, Clock::now()));
    // The group is cleared unmeasured, so that every iteration spawns into the same scene.
    for (engine::GameObject* enemy : scene.Enemies()) scene.world.Destroy(enemy);
    scene.world.Step(kFrameSeconds);
  }
  state.counters["enemies"] = 4;
}
BENCHMARK(BM_CampaignGroupOfFour)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The wave spawner places the endless mode's largest wave, six enemies, at once.
void BM_WaveOfSixPlacedAtOnce(benchmark::State& state) {
  CombatScene scene("EndlessWaves.json", "EndLessMode");
  engine::GameObject* holder = scene.world.Find("Spawner");
  auto* spawner = holder->GetComponent<Spawner>();
  spawner->Spawn = false;
  spawner->enemyLevel = EnemyLevels::StaticShooterCointainerWithAll;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 6; ++i) spawner->SpawnSingle();
    state.SetIterationTime(Seconds(start, Clock::now()));
    scene.ClearEnemies(*holder);
    scene.world.Step(kFrameSeconds);
  }
  state.counters["enemies"] = 6;
}
BENCHMARK(BM_WaveOfSixPlacedAtOnce)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole frame of the endless scene in which a wave's enemy arrives (instantiated, woken, told
// its spawner id), with the other enemies of the wave standing; only those frames are timed.
void BM_EndlessWaveArrivalFrame(benchmark::State& state) {
  CombatScene scene("EndlessWaves.json", "EndLessMode");
  engine::GameObject* holder = scene.world.Find("Spawner");
  const auto* spawner = holder->GetComponent<Spawner>();
  for (auto _ : state) {
    double arrival = 0;
    for (bool arrived = false; !arrived;) {
      const int placed = spawner->placedCount();
      const Clock::time_point start = Clock::now();
      scene.world.Step(kFrameSeconds);
      arrival = Seconds(start, Clock::now());
      arrived = spawner->placedCount() > placed;
      // The wave is cleared once it has all arrived, so that the next one comes.
      if (static_cast<int>(scene.Enemies().size()) >= spawner->totalEnemy) {
        scene.ClearEnemies(*holder);
      }
    }
    state.SetIterationTime(arrival);
  }
}
BENCHMARK(BM_EndlessWaveArrivalFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
