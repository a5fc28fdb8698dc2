#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace app {

// Where the F12 key saves screenshots: $XDG_PICTURES_DIR when it is an absolute path, else
// ~/Pictures when that folder exists, else the player's data folder.
std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder);

// "redoubt-2026-12-23_07-50-16.png" for that local time.
std::string ScreenshotName(const std::tm& localTime);

// A file in `folder` named after `localTime` that does not exist yet: a second shot within the
// same second gets "-2" before ".png", a third "-3", and so on.
std::filesystem::path NewScreenshotFile(const std::filesystem::path& folder, const std::tm& localTime);

}  // namespace app
