#pragma once

#include "engine/platform/LocalDateTime.h"

namespace engine {

// The local date and time of day, read by whatever needs the calendar (the energy refill, ad
// expiry). Injected so that tests and scripted runs can set and move it.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() const = 0;
};

}  // namespace engine
