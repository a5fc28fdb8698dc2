#include "engine/platform/SystemClock.h"

#include <algorithm>
#include <ctime>

#include "engine/platform/Log.h"

namespace engine {

LocalDateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    log::Error("wall clock: cannot read the local time; using UTC");
    return LocalDateTime::FromSecondsSinceEpoch(static_cast<std::int64_t>(now));
  }
  LocalDateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  // A leap second (60) is not a time of day on the game's timeline.
  result.second = std::min(local.tm_sec, 59);
  return result;
}

}  // namespace engine
