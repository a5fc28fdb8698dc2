#include "desktop/Platform.h"

#include "desktop/DataFolder.h"
#include "desktop/DesktopUrlOpener.h"
#include "engine/platform/SystemClock.h"

namespace desktop {

engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed) {
  auto prefs = dataFolder.empty() ? engine::PreferenceStore::InMemory()
                                  : engine::PreferenceStore::Open(PreferenceFile(dataFolder));
  return {std::move(prefs), std::make_unique<engine::SystemClock>(), std::make_unique<DesktopUrlOpener>(), seed};
}

}  // namespace desktop
