/*
 * Builds the engine's platform around an in-memory preference store, so the folder argument is
 * ignored and the seed passed on.
 */
#include "web/Platform.h"

#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemClock.h"

namespace web {

engine::Platform OpenPlatform(const std::filesystem::path&, std::uint64_t seed) {
  return {engine::PreferenceStore::InMemory(), std::make_unique<engine::SystemClock>(),
          std::make_unique<engine::RecordingUrlOpener>(), seed};
}

}  // namespace web
