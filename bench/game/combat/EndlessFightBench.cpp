#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/framework/FightSides.h"
#include "bench/support/Counters.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Log.h"
#include "framework/CharacterHealth.h"
#include "game/GameComponents.h"
#include "game/combat/Spawner.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Long enough for every enemy to be placed, reach its cover or assault distance and open fire.
constexpr int kWarmUpFrames = 60 * 10;
constexpr int kFrames = 60 * 20;

const std::filesystem::path kRoot = REDOUBT_SOURCE_DIR;
const std::filesystem::path kScene = kRoot / "tests" / "game" / "combat" / "scenes" / "EndlessFight.json";
// The enemies of the scene's own side of the field.
constexpr int kBlock = 30;

// The endless test scene (the mission template with its player, camera and HUD, the wave spawner
// with the game's enemy templates, the enemies' side of the field: 16 cover points, 12 spawn
// points and the far wall) with `enemies` enemies placed by the spawner from its last level's
// list, which holds every kind. For each further 30 enemies the enemies' side is copied and turned
// about the player (by 180 degrees for 60), so that 60 enemies have twice the ground, cover and
// spawn points of 30, each side holding 30 of them: the fight's cost then shows how the code
// scales, not how a crowd twice as dense blocks its sight rays. The sides do not shoot each other:
// the turned side stands behind the player in the first one's line of fire, and its misses killed
// four times as many enemies at 60 as at 30. The spawner's own waves are off so
// that the number stays put, and the player cannot die, so that the fight lasts. The log is
// captured: the terminal must not be measured.
struct EndlessFight {
  EndlessFight(engine::ContentLibrary& content, int enemies) {
    GameManager::Connect(world);
    world.Subsystem<engine::SceneManager>().Configure(content, {});
    if (!world.Subsystem<engine::SceneManager>().LoadSceneFile(kScene, "EndlessFight")) {
      for (const std::string& line : log.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
      std::abort();
    }
    // The scene joins in the first frame and starts in the second.
    world.Step(kFrameSeconds);
    world.Step(kFrameSeconds);
    // The first wave's spawn has started in that frame; switching the spawner off takes it back.
    auto* spawner = world.Find("Spawner")->GetComponent<Spawner>();
    spawner->SetEnabled(false);
    spawner->Spawn = false;
    spawner->SetEnabled(true);
    spawner->enemyLevel = EnemyLevels::StaticShooterCointainerWithAll;
    const int sides = (enemies + kBlock - 1) / kBlock;
    AddSides(*spawner, sides);
    for (int i = 0; i < enemies; ++i) spawner->SpawnSingle();
    if (Enemies() != enemies) std::abort();
    SeparateSides(sides);
    player = world.Find("Mission/Player")->GetComponent<framework::CharacterHealth>();
    player->SetMaxHealth(1e9f);
    player->SetHealth(1e9f);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) world.Step(kFrameSeconds);
  }

  // Copies the enemies' side of the field for sides 1 to `sides` - 1, each turned about the player.
  // The spawner takes its points in turn, so the points of the sides alternate: enemy i goes to
  // side i % sides, and each side spreads its 30 over its 12 points as the scene's side alone does.
  void AddSides(Spawner& spawner, int sides) {
    const engine::Vector3 centre = world.Find("Mission/Player")->transform().position();
    std::vector<engine::GameObject*> side;
    for (const auto& object : world.roots()) {
      const std::string_view name = object->name();
      if (name == "FarWall" || name.starts_with("EnemyCover")) side.push_back(object.get());
    }
    std::vector<engine::Handle<engine::GameObject>> points;
    for (const auto& point : spawner.SpawnPoints) {
      for (int turned = 0; turned < sides; ++turned) {
        points.push_back(turned == 0 ? point.get() : Turned(*point, centre, turned, sides));
      }
    }
    for (int turned = 1; turned < sides; ++turned) {
      for (engine::GameObject* original : side) Turned(*original, centre, turned, sides);
    }
    spawner.SpawnPoints = std::move(points);
  }

  // Puts each enemy on the layer of its side (the turn of the field it stands in) and keeps its
  // guns' shots off the other sides.
  void SeparateSides(int sides) {
    if (sides < 2) return;
    const engine::Vector3 centre = world.Find("Mission/Player")->transform().position();
    const engine::Vector3 first = engine::Flat(world.Find("FarWall")->transform().position() - centre).Normalized();
    for (engine::GameObject* enemy : world.FindGameObjectsWithTag("Enemy")) {
      const engine::Vector3 at = engine::Flat(enemy->transform().position() - centre);
      int side = 0;
      for (int turned = 1; turned < sides; ++turned) {
        if (engine::Dot(Turn(turned, sides) * first, at) > engine::Dot(Turn(side, sides) * first, at)) side = turned;
      }
      framework::bench::JoinSide(*enemy, side, sides);
    }
  }

  static engine::Quaternion Turn(int turned, int sides) {
    return engine::Quaternion::Euler({0, 360.0f * static_cast<float>(turned) / static_cast<float>(sides), 0});
  }

  engine::GameObject* Turned(const engine::GameObject& original, engine::Vector3 centre, int turned, int sides) {
    const engine::Quaternion turn = Turn(turned, sides);
    const engine::Transform& placed = original.transform();
    return world.Instantiate(original, centre + turn * (placed.position() - centre), turn * placed.rotation());
  }

  int Enemies() const { return static_cast<int>(world.FindGameObjectsWithTag("Enemy").size()); }

  engine::LogCapture log;
  engine::World world;
  framework::CharacterHealth* player = nullptr;
};

// The endless mode's fight at a given size: the whole frame (physics, the enemies' brains, fire,
// movement and motors with the game's rules, the player's rules, the mission controller and the
// HUD), timed per frame over 20 seconds after 10 in which the enemies arrive. The spawner itself
// never has more than six on the field; 30 and 60 show how the fight scales beyond that.
void BM_EndlessFight(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  engine::ContentLibrary content(kRoot / "content");
  RegisterGameComponents(content.components());
  content.LoadCatalog();
  content.clips().AddDescribedSounds(content.root() / "sounds");
  engine::bench::AllocationCounter allocations;
  double damage = 0;
  int standing = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::uint64_t setUpStart = engine::bench::AllocationCounter::Total();
    auto fight = std::make_unique<EndlessFight>(content, enemies);
    const float before = fight->player->health();
    allocations.Exclude(engine::bench::AllocationCounter::Total() - setUpStart);
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) fight->world.Step(kFrameSeconds);
    state.PauseTiming();
    const std::uint64_t tearDownStart = engine::bench::AllocationCounter::Total();
    damage += before - fight->player->health();
    standing += fight->Enemies();
    fight.reset();
    allocations.Exclude(engine::bench::AllocationCounter::Total() - tearDownStart);
    state.ResumeTiming();
  }
  state.counters["frame"] = engine::bench::TimePer(kFrames);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()) / kFrames, benchmark::Counter::kAvgIterations);
  state.counters["enemies_at_end"] = benchmark::Counter(standing, benchmark::Counter::kAvgIterations);
  state.counters["player_damage"] = benchmark::Counter(damage, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EndlessFight)->Arg(6)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace game
