#include "web/Platform.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/SystemClock.h"
#include "web/BrowserStorage.h"
#include "web/BrowserUrlOpener.h"
#include "web/DataFolder.h"
#include "web/Notice.h"

namespace web {
namespace {

std::unique_ptr<engine::PreferenceStore> OpenStore(const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) return engine::PreferenceStore::InMemory();
  if (!IsKeptFolder(dataFolder)) return engine::PreferenceStore::Open(PreferenceFile(dataFolder));
  if (const std::optional<std::string> refusal = StorageRefusal()) {
    engine::log::Error("preferences: the browser does not keep " + dataFolder.string() + " (" + *refusal +
                       "); progress is kept in memory for this session only");
    ShowNotice(kCannotSaveNotice);
    return engine::PreferenceStore::InMemory();
  }
  std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(PreferenceFile(dataFolder));
  store->OnCommit(NoteStoreCommitted);
  return store;
}

}  // namespace

engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed) {
  return {OpenStore(dataFolder), std::make_unique<engine::SystemClock>(), std::make_unique<BrowserUrlOpener>(), seed};
}

}  // namespace web
