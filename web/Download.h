#pragma once

#include <filesystem>

namespace web {

// Offers the file at `file` (a screenshot just written) to the player as a download under its own
// name, then removes it from the browser's file system, where it only took memory.
void OfferDownload(const std::filesystem::path& file);

}  // namespace web
