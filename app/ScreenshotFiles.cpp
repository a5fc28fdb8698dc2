/*
 * Names screenshots by local time and numbers those that would collide.
 */
#include "app/ScreenshotFiles.h"

#include <system_error>

namespace app {

std::string ScreenshotName(const std::tm& localTime) {
  char name[64];
  std::strftime(name, sizeof name, "redoubt-%Y-%m-%d_%H-%M-%S.png", &localTime);
  return name;
}

std::filesystem::path NewScreenshotFile(const std::filesystem::path& folder, const std::tm& localTime) {
  const std::filesystem::path first = folder / ScreenshotName(localTime);
  std::filesystem::path file = first;
  std::error_code fault;
  for (int n = 2; std::filesystem::exists(file, fault); ++n) {
    // Built from the first name each time, giving -2 then -3, not -2-3. If the existence check
    // fails, it returns false and the loop ends.
    file = folder / (first.stem().string() + "-" + std::to_string(n) + ".png");
  }
  return file;
}

}  // namespace app
