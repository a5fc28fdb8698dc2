#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/framework/FightSides.h"
#include "bench/support/Counters.h"
#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/scenes/ComponentRegistry.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "framework/CoverPoint.h"
#include "framework/FightBrain.h"
#include "framework/FrameworkComponents.h"
#include "framework/Gun.h"

namespace framework {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFrames = 60 * 60;
// The enemies of one block of the level.
constexpr int kBlock = 30;
// Fights timed for each figure, each with its own seed: one fight is one draw of the spread and
// the choices, and a fight of 60 holds two such draws.
constexpr int kFights = 10;

// The enemy kinds on the framework alone (the game's templates carry its rules).
std::filesystem::path ContentFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "tests" / "framework" / "content";
}

// A small level: a ground and the player (a trencher template made the player's, tough enough to
// last the minute) at the origin, and around it one block of the fight for each 30 enemies: two
// rows of 20 cover points with their low walls facing the player, and up to 30 enemies of the five
// templates spread 15 to 35 m out. Each further block is the first turned about the player, so
// that 60 enemies have twice the ground and the cover of 30: a fight's cost then shows how the
// code scales, not how a crowd twice as dense blocks its sight rays. The blocks do not shoot each
// other: a turned block stands in the line of fire of the first behind the player, and its misses
// killed four times as many soldiers at 60 as at 30, so that the fight itself was not twice the
// fight of 30.
struct FightLevel {
  FightLevel(engine::ContentLibrary& content, bool fighting, int enemies, std::uint64_t seed) {
    world.random().Seed(seed);
    engine::GameObject* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>(engine::Vector3{120, 1, 120});
    const int blocks = (enemies + kBlock - 1) / kBlock;
    for (int block = 0; block < blocks; ++block) PlaceCover(block, Turn(block, blocks));
    engine::GameObject* player = world.Instantiate(*content.Template("enemy_trencher"), {}, engine::Quaternion::Identity());
    player->SetTag("Player");
    player->SetLayer(0);
    player->GetComponent<FightBrain>()->SetEnabled(false);
    playerHealth = player->GetComponent<CharacterHealth>();
    playerHealth->SetMaxHealth(1e9f);
    playerHealth->SetHealth(1e9f);
    for (int i = 0; i < enemies; ++i) PlaceEnemy(content, fighting, i, blocks);
  }

  static engine::Quaternion Turn(int block, int blocks) {
    return engine::Quaternion::Euler({0, 360.0f * static_cast<float>(block) / static_cast<float>(blocks), 0});
  }

  void PlaceCover(int block, const engine::Quaternion& turn) {
    for (int row = 0; row < 2; ++row) {
      for (int i = 0; i < 20; ++i) {
        const engine::Vector3 at{-19.0f + 2 * i, 0, 12.0f + 10 * row};
        const std::string name = "Cover" + std::to_string(block) + "_" + std::to_string(row) + "_" + std::to_string(i);
        engine::GameObject* point = world.CreateObject(name);
        point->transform().SetPosition(turn * at);
        point->transform().LookAt({0, 0, 0});
        point->AddComponent<CoverPoint>();
        engine::GameObject* wall = world.CreateObject("Wall", point);
        wall->transform().SetLocalPosition({0, 0.5f, 0.6f});
        wall->AddComponent<engine::BoxCollider>(engine::Vector3{1.5f, 1, 0.3f});
      }
    }
  }

  void PlaceEnemy(engine::ContentLibrary& content, bool fighting, int i, int blocks) {
    const char* kinds[] = {"enemy_trencher", "enemy_grenadier", "enemy_sniper", "enemy_static", "enemy_free_attacker"};
    const int block = i / kBlock;
    const engine::Quaternion turn = Turn(block, blocks);
    const int column = i % kBlock;
    const engine::Vector3 at{-18.0f + 1.3f * column, 0, 15.0f + static_cast<float>((i * 7) % 21)};
    engine::GameObject* enemy =
        world.Instantiate(*content.Template(kinds[i % 5]), turn * at, turn * engine::Quaternion::Euler({0, 180, 0}));
    bench::JoinSide(*enemy, block, blocks);
    brains.push_back(enemy->GetComponent<FightBrain>());
    brains.back()->SetEnabled(fighting);
  }

  int Dead() const {
    int count = 0;
    for (const FightBrain* brain : brains) count += brain->gameObject().GetComponent<CharacterHealth>()->isDead() ? 1 : 0;
    return count;
  }

  int InCover() const {
    int count = 0;
    for (const FightBrain* brain : brains) count += brain->hasCover() ? 1 : 0;
    return count;
  }

  engine::World world;
  CharacterHealth* playerHealth = nullptr;
  std::vector<FightBrain*> brains;
};

// One minute of game time of the level, frame by frame: the whole frame (physics, the brains,
// fire, movement, motors, guns and grenades), timed per frame, with the heap allocations made per
// frame. The first argument is the number of enemies; with a second argument of 0 every brain is
// off, so that the soldiers only stand there: the difference is what the fighting costs. The
// figures are means over kFights fights with the seeds 1 to kFights.
void BM_FightMinute(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const bool fighting = state.range(1) != 0;
  engine::ContentLibrary content(ContentFolder());
  engine::RegisterEngineComponents(content.components());
  RegisterFrameworkComponents(content.components());
  double damage = 0;
  int inCover = 0;
  int dead = 0;
  std::uint64_t seed = 0;
  engine::bench::AllocationCounter allocations;
  for (auto _ : state) {
    state.PauseTiming();
    std::uint64_t setUp = engine::bench::AllocationCounter::Total();
    auto level = std::make_unique<FightLevel>(content, fighting, enemies, ++seed);
    allocations.Exclude(engine::bench::AllocationCounter::Total() - setUp);
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) level->world.Step(kFrameSeconds);
    state.PauseTiming();
    setUp = engine::bench::AllocationCounter::Total();
    damage += 1e9 - level->playerHealth->health();
    inCover += level->InCover();
    dead += level->Dead();
    level.reset();
    allocations.Exclude(engine::bench::AllocationCounter::Total() - setUp);
    state.ResumeTiming();
  }
  state.counters["frame"] = engine::bench::TimePer(kFrames);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()) / kFrames, benchmark::Counter::kAvgIterations);
  state.counters["player_damage_per_minute"] = benchmark::Counter(damage, benchmark::Counter::kAvgIterations);
  state.counters["enemies_in_cover_at_end"] = benchmark::Counter(inCover, benchmark::Counter::kAvgIterations);
  state.counters["enemies_dead_at_end"] = benchmark::Counter(dead, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightMinute)
    ->Args({30, 1})
    ->Args({30, 0})
    ->Args({60, 1})
    ->Args({60, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFights);

// One minute of the fight at `enemies` and at twice as many, with the same seed, back to back
// (in turns first the one, then the other), for each seed 1 to kFights: how the fight's cost
// grows with its enemies, taken pair by pair, so that a machine whose speed drifts over minutes
// (a shared one) does not enter the ratio as it enters two benchmarks run apart. "ratio" is the
// larger fights' time over the smaller ones'; "ratio_median" the median of the pairs' ratios.
void BM_FightScaling(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  engine::ContentLibrary content(ContentFolder());
  engine::RegisterEngineComponents(content.components());
  RegisterFrameworkComponents(content.components());
  auto minute = [&](int size, std::uint64_t seed) {
    FightLevel level(content, true, size, seed);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) level.world.Step(kFrameSeconds);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double small = 0;
  double large = 0;
  std::vector<double> ratios;
  std::uint64_t seed = 0;
  for (auto _ : state) {
    ++seed;
    const bool smallFirst = seed % 2 == 1;
    const double first = minute(smallFirst ? enemies : 2 * enemies, seed);
    const double second = minute(smallFirst ? 2 * enemies : enemies, seed);
    const double smallSeconds = smallFirst ? first : second;
    const double largeSeconds = smallFirst ? second : first;
    state.SetIterationTime(smallSeconds + largeSeconds);
    small += smallSeconds;
    large += largeSeconds;
    ratios.push_back(largeSeconds / smallSeconds);
  }
  std::sort(ratios.begin(), ratios.end());
  const std::size_t middle = ratios.size() / 2;
  const double median = ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
  state.counters["frame_small_us"] = benchmark::Counter(small / kFrames * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["frame_large_us"] = benchmark::Counter(large / kFrames * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = large / small;
  state.counters["ratio_median"] = median;
}
BENCHMARK(BM_FightScaling)->Arg(kBlock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFights);

}  // namespace
}  // namespace framework
