/*
 * Fills the struct by position, so the values must stay in the order its fields are declared.
 */
#include "engine/Platform.h"

#include "engine/platform/ManualClock.h"
#include "engine/platform/RecordingUrlOpener.h"

namespace engine {

Platform Platform::Isolated(std::uint64_t seed) {
  return {PreferenceStore::InMemory(), std::make_unique<ManualClock>(),
          std::make_unique<RecordingUrlOpener>(), seed};
}

}  // namespace engine
