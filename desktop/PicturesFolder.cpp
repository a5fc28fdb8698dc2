/*
 * Tries the candidates in order and creates none of them; only the Pictures folder under HOME is
 * checked on disk.
 */
#include "desktop/PicturesFolder.h"

#include <cstdlib>
#include <system_error>

namespace desktop {

std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder) {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures && std::filesystem::path(pictures).is_absolute()) return pictures;
  if (const char* home = std::getenv("HOME"); home && *home) {
    const std::filesystem::path folder = std::filesystem::path(home) / "Pictures";
    // Makes a failed lookup count as "no folder" instead of throwing.
    std::error_code fault;
    if (std::filesystem::is_directory(folder, fault)) return folder;
  }
  return dataFolder;
}

}  // namespace desktop
