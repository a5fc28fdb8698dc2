#pragma once

#include <filesystem>

namespace desktop {

// Where the F12 key saves screenshots: $XDG_PICTURES_DIR when it is an absolute path, else
// ~/Pictures when that folder exists, else the player's data folder.
std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder);

}  // namespace desktop
