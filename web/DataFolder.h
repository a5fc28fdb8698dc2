#pragma once

#include <filesystem>
#include <optional>

namespace web {

// The folder the page mounts from IndexedDB before main starts (js/platform.js): what is written
// below it outlives the tab, everything else in the browser's file system lives in memory.
inline const std::filesystem::path kKeptFolder = "/data";

// The player's data folder: `flag` (--data-dir, ?data-dir= in the address) when it is set, which
// then lives in memory only, otherwise the kept folder. Created if missing; an empty path, with
// one error line, when that fails: the caller then keeps everything in memory.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& flag);

// Whether `folder` is the kept folder or lies below it.
bool IsKeptFolder(const std::filesystem::path& folder);

// The preference store's file inside `dataFolder`, named as on the desktop.
std::filesystem::path PreferenceFile(const std::filesystem::path& dataFolder);

}  // namespace web
