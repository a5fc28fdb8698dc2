#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/Platform.h"

namespace desktop {

// The player's machine: the store in `dataFolder` (in memory when the path is empty), the system
// clock and the desktop's browser.
engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed);

}  // namespace desktop
