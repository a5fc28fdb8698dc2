#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace engine::bench {

// Seconds per item when every iteration handles `items` (the console shows it as "10.6ns").
inline benchmark::Counter TimePer(std::int64_t items) {
  return benchmark::Counter(static_cast<double>(items),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A total over the timed loop, shown per iteration.
inline benchmark::Counter PerIteration(std::uint64_t total) {
  return benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

}  // namespace engine::bench
