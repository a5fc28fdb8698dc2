#pragma once

#include <cstdint>

namespace engine {

// Names one started routine. It stays safe to use after the routine ends: stopping an ended
// routine does nothing, because the slot's generation has moved on.
struct RoutineId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 never names a routine

  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
