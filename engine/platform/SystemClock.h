#pragma once

#include "engine/platform/WallClock.h"

namespace engine {

// The device's clock in its local time zone.
class SystemClock : public WallClock {
 public:
  LocalDateTime Now() const override;
};

}  // namespace engine
