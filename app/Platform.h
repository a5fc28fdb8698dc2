#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/Platform.h"

// Where the game keeps the player's things and which platform it opens: the desktop's folders and
// services, or the browser page's. The one place in app/ that tells the two apart.
namespace app {

// The folder of the player's data (`flag` is --data-dir); empty keeps the data in memory.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& flag);
// The file `name` of the player's settings and key bindings.
std::filesystem::path ConfigFilePath(std::string_view name);
// Where screenshots are saved.
std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder);
// Hands a screenshot just written to the player: on the desktop it stays where it was saved; the
// browser's file system is the tab's memory, so there it becomes a download.
void DeliverScreenshot(const std::filesystem::path& file);
engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed);

}  // namespace app
