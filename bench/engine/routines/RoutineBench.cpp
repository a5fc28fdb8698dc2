#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Counters.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"

namespace engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Owns the routines; it has no Update of its own, so a frame costs the routine pass and the fixed
// frame work, nothing else.
class RoutineHost : public Component {};

Routine WaitLong() { co_await Wait(1000); }

Routine ResumeEveryFrame() {
  while (true) co_await NextFrame();
}

Routine WaitZeroForever() {
  while (true) co_await Wait(0);
}

// A world with one host running `count` copies of a routine, in its steady state: the first
// frames grow the scheduler's queues (routines that resume every frame fill each of the two
// buffers it alternates between once), and those allocations are set-up, not frame cost.
struct RoutineWorld {
  static constexpr int kWarmUpFrames = 3;

  World world;
  RoutineHost* host = nullptr;

  RoutineWorld(int count, Routine (*routine)()) {
    host = world.CreateObject("Host")->AddComponent<RoutineHost>();
    for (int i = 0; i < count; ++i) host->StartRoutine(routine());
    for (int i = 0; i < kWarmUpFrames; ++i) world.Step(kFrameSeconds);
  }
};

// The same world shape with nothing to run: the baseline for the routine frames below.
void BM_RoutineFrameNone(benchmark::State& state) {
  RoutineWorld setup(0, &WaitLong);
  bench::AllocationCounter allocations;
  for (auto _ : state) setup.world.Step(kFrameSeconds);
  state.counters["allocs_per_frame"] = bench::PerIteration(allocations.Count());
}
BENCHMARK(BM_RoutineFrameNone);

// Every routine waits 1000 s, so no frame here has one due. A fresh world replaces the old one,
// untimed, long before the waits would end (1000 s is 60,000 frames).
void BM_RoutineFrameAllWaiting(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  // Fewer frames than the 60,000 a wait of 1000 s lasts, warm-up included.
  constexpr int kFramesPerWorld = 50'000;
  auto setup = std::make_unique<RoutineWorld>(count, &WaitLong);
  int frames = 0;
  bench::AllocationCounter allocations;
  for (auto _ : state) {
    if (++frames == kFramesPerWorld) {
      state.PauseTiming();
      const std::uint64_t before = bench::AllocationCounter::Total();
      setup = std::make_unique<RoutineWorld>(count, &WaitLong);
      allocations.Exclude(bench::AllocationCounter::Total() - before);
      frames = 0;
      state.ResumeTiming();
    }
    setup->world.Step(kFrameSeconds);
  }
  state.counters["allocs_per_frame"] = bench::PerIteration(allocations.Count());
  state.counters["waiting"] = static_cast<double>(setup->world.routines().CountRunning(*setup->host));
}
BENCHMARK(BM_RoutineFrameAllWaiting)->Arg(10'000);

// Every routine resumes in every frame and waits again.
void BM_RoutineFrameAllResuming(benchmark::State& state, Routine (*routine)()) {
  const auto count = static_cast<int>(state.range(0));
  RoutineWorld setup(count, routine);
  bench::AllocationCounter allocations;
  for (auto _ : state) setup.world.Step(kFrameSeconds);
  state.counters["allocs_per_frame"] = bench::PerIteration(allocations.Count());
  state.counters["time_per_resume"] = bench::TimePer(count);
  state.counters["running"] = static_cast<double>(setup.world.routines().CountRunning(*setup.host));
}
BENCHMARK_CAPTURE(BM_RoutineFrameAllResuming, NextFrame, &ResumeEveryFrame)->Arg(1'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoutineFrameAllResuming, WaitZero, &WaitZeroForever)->Arg(1'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
