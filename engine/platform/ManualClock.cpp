/*
 * Holds a time that callers set or shift; a time that Set refuses leaves the one shown before it
 * unchanged.
 */
#include "engine/platform/ManualClock.h"

#include "engine/platform/Log.h"

namespace engine {

ManualClock::ManualClock(LocalDateTime start) { Set(start); }

void ManualClock::Set(LocalDateTime time) {
  if (!time.IsValid()) {
    log::Error("manual clock: refusing invalid time " + time.ToText());
    return;
  }
  now_ = time;
}

void ManualClock::Advance(std::int64_t seconds) { now_ = now_.AddSeconds(seconds); }

}  // namespace engine
