#include "desktop/Platform.h"

#include <cstdlib>

#include "desktop/DataFolder.h"
#include "desktop/DesktopUrlOpener.h"
#include "engine/platform/SystemClock.h"
#include "engine/prefs/WriteJournal.h"

namespace desktop {
namespace {

// REDOUBT_PREFS_JOURNAL names a file that records every write the store acknowledges, for the
// check of runs killed at random moments (scripts/kill-soak); unset, the store keeps no record.
void JournalIfAsked(engine::PreferenceStore& prefs) {
  const char* journal = std::getenv("REDOUBT_PREFS_JOURNAL");
  if (!journal || !*journal) return;
  if (auto opened = engine::WriteJournal::Open(journal)) prefs.JournalTo(std::move(opened));
}

}  // namespace

engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed) {
  auto prefs = dataFolder.empty() ? engine::PreferenceStore::InMemory()
                                  : engine::PreferenceStore::Open(PreferenceFile(dataFolder));
  JournalIfAsked(*prefs);
  return {std::move(prefs), std::make_unique<engine::SystemClock>(), std::make_unique<DesktopUrlOpener>(), seed};
}

}  // namespace desktop
