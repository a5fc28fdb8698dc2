#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/Platform.h"

namespace web {

// The browser page: for now the player's data lives in memory for the session and web addresses
// are only recorded.
engine::Platform OpenPlatform(const std::filesystem::path& dataFolder, std::uint64_t seed);

}  // namespace web
