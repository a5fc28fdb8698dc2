#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/Platform.h"

namespace web {

// The player's browser: the store in `dataFolder` (in memory when the path is empty or the browser
// refuses to keep it, which the page's notice line then says), the system clock, and new tabs for
// web addresses. A store in /data reaches IndexedDB after its commits (BrowserStorage).
engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed);

}  // namespace web
