#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one seedable source of random numbers. The same seed gives the same sequence on
// every platform: the ranges are computed here rather than by the standard distributions, whose
// results differ between standard libraries.
class Random {
 public:
  // Value() draws one of kUnitSteps + 1 evenly spaced points of [0, 1], both ends included.
  static constexpr std::uint32_t kUnitSteps = 1u << 24;

  explicit Random(std::uint64_t seed);
  void Seed(std::uint64_t seed);

  // A uniform integer in [min, max), the top excluded. Returns min when max <= min.
  int Range(int min, int max);
  // A uniform float between the two bounds, both included. The bounds may come in either order:
  // Range(5, 1) draws from [1, 5] like Range(1, 5).
  float Range(float min, float max);
  // A uniform float in [0, 1], both ends included.
  float Value();

  // Maps a draw in [0, kUnitSteps] onto [0, 1]; kUnitSteps gives exactly 1. Larger draws give 1.
  static constexpr float UnitFromDraw(std::uint32_t draw) {
    if (draw >= kUnitSteps) return 1.0f;
    return static_cast<float>(draw) / static_cast<float>(kUnitSteps);
  }
  // The point `unit` (in [0, 1]) of the way from `from` to `to`: exactly `from` at 0, exactly `to`
  // at 1, and never outside the two bounds.
  static float Between(float from, float to, float unit);

 private:
  // A uniform integer in [0, bound); bound must be at least 1.
  std::uint64_t Below(std::uint64_t bound);

  std::mt19937_64 engine_;
};

}  // namespace engine
