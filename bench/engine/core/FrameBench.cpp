#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Counters.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace bench {

// What game code calls directly, for the direct-call baseline.
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void Hit(int amount) = 0;
};

// A second kind of damageable thing, as a game has; nothing here calls it. With a single
// implementation in sight GCC guesses the target and inlines it behind a compare of the vtable
// entry, and the baseline would no longer be a virtual call. It stays outside the unnamed
// namespace for the same reason: there the compiler knows every implementation there can be.
class Crate : public Damageable {
 public:
  void Hit(int amount) override { splinters_ += amount; }

 private:
  int splinters_ = 0;
};

}  // namespace bench

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The cheapest Update a game component can have, so that the figure is the frame's own cost.
class UpdateCounter : public Component {
 public:
  void Update() override { ++updates_; }
  std::int64_t updates() const { return updates_; }

 private:
  std::int64_t updates_ = 0;
};

// The frame's fixed cost: what every frame pays before any component exists.
void BM_FrameEmptyWorld(benchmark::State& state) {
  World world;
  world.Step(kFrameSeconds);
  bench::AllocationCounter allocations;
  for (auto _ : state) world.Step(kFrameSeconds);
  state.counters["allocs_per_frame"] = bench::PerIteration(allocations.Count());
}
BENCHMARK(BM_FrameEmptyWorld);

// One component per object, as a scene has them. The frame also runs the LateUpdate and interface
// passes over the same components (the base class's empty methods), so the per-update figure is
// the whole frame divided by the component count.
void BM_FrameUpdate(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  World world;
  std::vector<UpdateCounter*> counters;
  counters.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    counters.push_back(world.CreateObject("Counter" + std::to_string(i))->AddComponent<UpdateCounter>());
  }
  world.Step(kFrameSeconds);  // Start runs here, outside the timed frames

  bench::AllocationCounter allocations;
  for (auto _ : state) world.Step(kFrameSeconds);
  state.counters["allocs_per_frame"] = bench::PerIteration(allocations.Count());

  std::int64_t updates = 0;
  for (const UpdateCounter* counter : counters) updates += counter->updates();
  // Proof that every component did update in every timed frame (the one untimed frame aside).
  state.counters["updates_per_frame"] = bench::PerIteration(static_cast<std::uint64_t>(updates - count));
  state.counters["time_per_update"] = bench::TimePer(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameUpdate)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// A receiver whose "Hit" is not the first operation its type lists, as with a real character.
class HitTarget : public Component, public bench::Damageable {
 public:
  static void Describe(ComponentType::Builder& type) {
    type.Operation<&HitTarget::Heal>("Heal")
        .Operation<&HitTarget::Reload>("Reload")
        .Operation<&HitTarget::Stun>("Stun")
        .Operation<&HitTarget::Die>("Die")
        .Operation<&HitTarget::Hit>("Hit");
  }

  void Hit(int amount) override { health_ -= amount; }
  void Heal(int amount) { health_ += amount; }
  void Reload() { ammo_ = 30; }
  void Stun(float seconds) { stunned_ = seconds; }
  void Die() { health_ = 0; }
  int health() const { return health_; }

 private:
  int health_ = 0;
  int ammo_ = 0;
  float stunned_ = 0;
};

void BM_MessageByName(benchmark::State& state) {
  World world;
  GameObject* soldier = world.CreateObject("Soldier");
  soldier->AddComponent<HitTarget>();
  world.Step(kFrameSeconds);

  bench::AllocationCounter allocations;
  for (auto _ : state) benchmark::DoNotOptimize(soldier->SendMessage("Hit", 5));
  state.counters["allocs_per_send"] = bench::PerIteration(allocations.Count());
  benchmark::DoNotOptimize(soldier->GetComponent<HitTarget>()->health());
}
BENCHMARK(BM_MessageByName);

void BM_MessageDirectVirtualCall(benchmark::State& state) {
  World world;
  GameObject* soldier = world.CreateObject("Soldier");
  bench::Damageable* target = soldier->AddComponent<HitTarget>();
  world.Step(kFrameSeconds);

  for (auto _ : state) {
    // Hides which object it is, so the call goes through the vtable as in game code.
    benchmark::DoNotOptimize(target);
    target->Hit(5);
  }
  benchmark::DoNotOptimize(soldier->GetComponent<HitTarget>()->health());
}
BENCHMARK(BM_MessageDirectVirtualCall);

}  // namespace
}  // namespace engine
