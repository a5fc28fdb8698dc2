/*
 * Builds the path from environment variables alone: nothing is created or looked up on disk, so
 * the folder may not exist yet.
 */
#include "desktop/ConfigFolder.h"

#include <cstdlib>

namespace desktop {

std::filesystem::path ConfigFilePath(std::string_view name) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && std::filesystem::path(config).is_absolute()) return std::filesystem::path(config) / "redoubt" / name;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".config" / "redoubt" / name;
  return {};
}

}  // namespace desktop
