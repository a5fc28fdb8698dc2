#include "engine/Platform.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemClock.h"

namespace engine {

Platform Platform::Isolated(std::uint64_t seed) {
  return {PreferenceStore::InMemory(), std::make_unique<ManualClock>(),
          std::make_unique<RecordingUrlOpener>(), seed};
}

Platform Platform::Desktop(const std::filesystem::path& dataFolder, std::uint64_t seed) {
  auto prefs = dataFolder.empty() ? PreferenceStore::InMemory() : PreferenceStore::Open(PreferenceFile(dataFolder));
  return {std::move(prefs), std::make_unique<SystemClock>(), std::make_unique<DesktopUrlOpener>(), seed};
}

}  // namespace engine
