#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace app {

// "redoubt-2026-12-23_07-50-16.png" for that local time.
std::string ScreenshotName(const std::tm& localTime);

// A file in `folder` named after `localTime` that does not exist yet: a second shot within the
// same second gets "-2" before ".png", a third "-3", and so on.
std::filesystem::path NewScreenshotFile(const std::filesystem::path& folder, const std::tm& localTime);

}  // namespace app
