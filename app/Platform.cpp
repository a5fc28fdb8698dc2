#include "app/Platform.h"

#include <system_error>

#ifdef __EMSCRIPTEN__
#include "web/Platform.h"
#else
#include "desktop/ConfigFolder.h"
#include "desktop/DataFolder.h"
#include "desktop/PicturesFolder.h"
#include "desktop/Platform.h"
#endif

namespace app {

#ifdef __EMSCRIPTEN__

// The page mounts the browser's persistent file system at /data before the game starts.
const std::filesystem::path kBrowserDataFolder = "/data";

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& flag) {
  const std::filesystem::path folder = flag && !flag->empty() ? *flag : kBrowserDataFolder;
  // Without the page's mount it is a folder of the session's memory.
  std::error_code fault;
  std::filesystem::create_directories(folder, fault);
  return folder;
}

std::filesystem::path ConfigFilePath(std::string_view name) { return kBrowserDataFolder / name; }

std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder) { return dataFolder; }

engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed) {
  return web::OpenPlatform(dataFolder, seed);
}

#else

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& flag) {
  return desktop::ResolveDataFolder(flag);
}

std::filesystem::path ConfigFilePath(std::string_view name) { return desktop::ConfigFilePath(name); }

std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder) {
  return desktop::PicturesFolder(dataFolder);
}

engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed) {
  return desktop::OpenPlatform(dataFolder, seed);
}

#endif

}  // namespace app
