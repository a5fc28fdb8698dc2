/*
 * Forwards each platform call to the browser or the desktop implementation, chosen at compile time
 * by the macro that Emscripten defines. Only one set of headers and definitions is compiled in a
 * build, so both halves must define the same functions with the same signatures: one added to a
 * single half would leave its callers in the other build unlinked. Nothing here keeps state.
 */
#include "app/Platform.h"

#ifdef __EMSCRIPTEN__
#include "web/ConfigFolder.h"
#include "web/DataFolder.h"
#include "web/Download.h"
#include "web/PicturesFolder.h"
#include "web/Platform.h"
#else
#include "desktop/ConfigFolder.h"
#include "desktop/DataFolder.h"
#include "desktop/PicturesFolder.h"
#include "desktop/Platform.h"
#endif

namespace app {

#ifdef __EMSCRIPTEN__

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& flag) {
  return web::ResolveDataFolder(flag);
}

std::filesystem::path ConfigFilePath(std::string_view name) { return web::ConfigFilePath(name); }

std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder) {
  return web::PicturesFolder(dataFolder);
}

void DeliverScreenshot(const std::filesystem::path& file) { web::OfferDownload(file); }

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

// The parameter has no name because nothing is left to do with the file here.
void DeliverScreenshot(const std::filesystem::path&) {}

engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed) {
  return desktop::OpenPlatform(dataFolder, seed);
}

#endif

}  // namespace app
