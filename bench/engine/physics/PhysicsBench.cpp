#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Counters.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

constexpr int kLevelColliders = 1'000;
constexpr float kLevelSize = 100;
constexpr float kStep = 0.02f;

// A level of a cover shooter, roughly: 1,000 boxes, pillars and barrels standing on a 100 x 100
// ground, one every 10 square units, all on the root as a scene file places them.
class Level {
 public:
  explicit Level(World& world) : physics_(world.Subsystem<PhysicsWorld>()) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kLevelSize / 2, kLevelSize / 2);
    std::uniform_real_distribution<float> extent(0.5f, 3.0f);
    for (int i = 0; i < kLevelColliders; ++i) {
      GameObject* object = world.CreateObject("Prop" + std::to_string(i));
      object->transform().SetPosition({across(random), extent(random) / 2, across(random)});
      object->transform().SetEulerAngles({0, across(random) * 3.6f, 0});
      switch (i % 3) {
        case 0: object->AddComponent<BoxCollider>(Vector3{extent(random), extent(random), extent(random)}); break;
        case 1: object->AddComponent<CapsuleCollider>(extent(random) / 4, extent(random)); break;
        default: object->AddComponent<SphereCollider>(extent(random) / 2); break;
      }
      objects_.push_back(object);
    }
  }

  PhysicsWorld& physics() { return physics_; }
  const std::vector<GameObject*>& objects() const { return objects_; }

 private:
  PhysicsWorld& physics_;
  std::vector<GameObject*> objects_;
};

struct Probe {
  Vector3 origin;
  Vector3 direction;
};

// Level-crossing rays at chest height in every direction, as the crosshair and the guns cast them.
std::vector<Probe> Probes() {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-kLevelSize / 2, kLevelSize / 2);
  std::uniform_real_distribution<float> turn(-1, 1);
  std::vector<Probe> probes;
  for (int i = 0; i < 256; ++i) {
    const Vector3 origin{across(random), 1.2f, across(random)};
    probes.push_back({origin, Vector3{turn(random), turn(random) * 0.1f, turn(random)}});
  }
  return probes;
}

void BM_PhysicsRaycast(benchmark::State& state) {
  World world;
  Level level(world);
  const std::vector<Probe> probes = Probes();
  const auto reach = static_cast<float>(state.range(0));
  std::size_t next = 0;
  std::int64_t hits = 0;
  level.physics().SyncTransforms();
  bench::AllocationCounter allocations;
  for (auto _ : state) {
    const Probe& probe = probes[next++ % probes.size()];
    const std::optional<RaycastHit> hit = level.physics().Raycast(probe.origin, probe.direction, reach);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["allocs_per_cast"] = bench::PerIteration(allocations.Count());
  state.counters["hit_ratio"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
// The crosshair's reach (2 to the power of the enemy layer, 8) and a gun's 50.
BENCHMARK(BM_PhysicsRaycast)->Arg(256)->Arg(50);

void BM_PhysicsOverlapSphere(benchmark::State& state) {
  World world;
  Level level(world);
  const std::vector<Probe> probes = Probes();
  std::array<Collider*, 256> found{};
  std::size_t next = 0;
  std::int64_t total = 0;
  level.physics().SyncTransforms();
  bench::AllocationCounter allocations;
  for (auto _ : state) {
    // The barrel's explosion radius, into the framework's 256-entry buffer.
    total += level.physics().OverlapSphereNonAlloc(probes[next++ % probes.size()].origin, 4.5f, found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["allocs_per_query"] = bench::PerIteration(allocations.Count());
  state.counters["colliders_found"] = bench::PerIteration(static_cast<std::uint64_t>(total));
}
BENCHMARK(BM_PhysicsOverlapSphere);

// What every query pays first: looking over the level's colliders for moved ones. Nothing moved
// here; the second figure is the price of bringing all 1,000 in, which is what syncing always
// (instead of only when changed) would cost.
void BM_PhysicsSyncTransforms(benchmark::State& state) {
  World world;
  Level level(world);
  const bool moveAll = state.range(0) != 0;
  level.physics().SyncTransforms();
  float nudge = 0;
  for (auto _ : state) {
    if (moveAll) {
      nudge = nudge == 0 ? 0.001f : 0;
      for (GameObject* object : level.objects()) {
        Vector3 at = object->transform().localPosition();
        at.x += nudge == 0 ? -0.001f : 0.001f;
        object->transform().SetLocalPosition(at);
      }
    }
    level.physics().SyncTransforms();
  }
  state.counters["time_per_collider"] = bench::TimePer(kLevelColliders);
}
BENCHMARK(BM_PhysicsSyncTransforms)->ArgName("all_moved")->Arg(0)->Arg(1);

// A fixed step with 100 bodies (balls and crates) that fall onto the ground in a 10 x 10 crowd,
// knock into each other and are thrown up again every 2 seconds; on the bare ground or in the
// level, with or without 20 trigger zones among them.
void BM_PhysicsStep(benchmark::State& state) {
  World world;
  PhysicsWorld& physics = world.Subsystem<PhysicsWorld>();
  std::optional<Level> level;
  if (state.range(0) != 0) level.emplace(world);
  GameObject* ground = world.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>(Vector3{kLevelSize, 1, kLevelSize});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 100; ++i) {
    GameObject* object = world.CreateObject("Body" + std::to_string(i));
    object->transform().SetPosition({float(i % 10) * 1.1f, 1 + float(i / 10) * 0.7f, float(i % 7) * 0.9f});
    if (i % 2 == 0) {
      object->AddComponent<SphereCollider>(0.4f);
    } else {
      object->AddComponent<BoxCollider>(Vector3{0.6f, 0.6f, 0.6f});
    }
    bodies.push_back(object->AddComponent<Rigidbody>());
  }
  for (int i = 0; i < state.range(1); ++i) {
    GameObject* zone = world.CreateObject("Zone" + std::to_string(i));
    zone->transform().SetPosition({float(i % 5) * 2.5f, 1, float(i / 5) * 2});
    zone->AddComponent<BoxCollider>(Vector3{2, 2, 2})->SetIsTrigger(true);
  }
  physics.FixedStep(world, kStep);

  std::int64_t steps = 0;
  bench::AllocationCounter allocations;
  for (auto _ : state) {
    if (++steps % 100 == 0) {
      for (Rigidbody* body : bodies) body->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    }
    physics.FixedStep(world, kStep);
  }
  state.counters["allocs_per_step"] = bench::PerIteration(allocations.Count());
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"level", "zones"})
    ->Args({0, 0})
    ->Args({0, 20})
    ->Args({1, 20})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
