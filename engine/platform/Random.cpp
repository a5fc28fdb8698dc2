#include "engine/platform/Random.h"

#include <algorithm>

namespace engine {

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::Seed(std::uint64_t seed) { engine_.seed(seed); }

std::uint64_t Random::Below(std::uint64_t bound) {
  // Rejects the lowest 2^64 mod bound raw values so that every residue is equally likely.
  const std::uint64_t rejected = (0 - bound) % bound;
  std::uint64_t raw = engine_();
  while (raw < rejected) raw = engine_();
  return raw % bound;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // In 64 bits, so that a span as wide as the whole int range neither overflows nor wraps.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max) { return Between(min, max, Value()); }

float Random::Value() { return UnitFromDraw(static_cast<std::uint32_t>(Below(kUnitSteps + 1))); }

float Random::Between(float from, float to, float unit) {
  // Weighting both ends instead of from + (to - from) * unit: it hits `to` exactly at 1 and
  // cannot overflow when the bounds are far apart.
  const float point = (1.0f - unit) * from + unit * to;
  return std::clamp(point, std::min(from, to), std::max(from, to));
}

}  // namespace engine
