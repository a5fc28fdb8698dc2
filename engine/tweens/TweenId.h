#pragma once

#include <cstdint>

namespace engine {

// Names one started tween. Ids are never reused within a world, so one stays safe to use after
// its tween has ended: cancelling an ended tween does nothing.
struct TweenId {
  std::uint64_t value = 0;  // 0 never names a tween

  explicit operator bool() const { return value != 0; }
  bool operator==(const TweenId&) const = default;
};

}  // namespace engine
