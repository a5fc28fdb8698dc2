#pragma once

#include <cstdint>

#include "engine/platform/WallClock.h"

namespace engine {

// A wall clock that shows what it is told, for tests and scripted runs.
class ManualClock : public WallClock {
 public:
  // Starts at 1970-01-01 00:00:00.
  ManualClock() = default;
  // Starts at `start`; an invalid start is refused with a log line and the default is kept.
  explicit ManualClock(LocalDateTime start);

  LocalDateTime Now() const override { return now_; }
  // Shows `time` from now on; an invalid time is refused with a log line.
  void Set(LocalDateTime time);
  // Moves the clock by `seconds`; negative values turn it back, as a player may do.
  void Advance(std::int64_t seconds);

 private:
  LocalDateTime now_;
};

}  // namespace engine
