/*
 * Settles where the player's data goes and judges, from the path's text alone, whether a folder
 * lies in the kept one.
 */
#include "web/DataFolder.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/Log.h"

namespace web {

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& flag) {
  const std::filesystem::path folder = flag && !flag->empty() ? std::filesystem::absolute(*flag) : kKeptFolder;
  std::error_code fault;
  std::filesystem::create_directories(folder, fault);
  if (fault) {
    engine::log::Error("data folder: cannot use " + folder.string() + ": " + fault.message() +
                       "; player data is kept in memory for this session only");
    return {};
  }
  return folder;
}

bool IsKeptFolder(const std::filesystem::path& folder) {
  // Compares whole path elements once dots are resolved: /data/saves matches both / and data,
  // /database stops at the second element, and /data/../tmp becomes /tmp.
  const std::filesystem::path normal = folder.lexically_normal();
  return std::mismatch(kKeptFolder.begin(), kKeptFolder.end(), normal.begin(), normal.end()).first == kKeptFolder.end();
}

std::filesystem::path PreferenceFile(const std::filesystem::path& dataFolder) { return dataFolder / "prefs.db"; }

}  // namespace web
