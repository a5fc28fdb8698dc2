// Feeds arbitrary bytes to the settings reader as settings.json: the text is refused with a reason
// or read into settings that are in range and save to a text reading back the same, never a crash,
// leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::vector<std::string> problems;
  const std::optional<app::Settings> settings = app::Settings::Parse(text, error, &problems);
  if (!settings) {
    if (error.empty()) std::abort();
    return 0;
  }
  const bool sidesInRange = settings->width > 0 && settings->width <= app::Settings::kLargestSide &&
                            settings->height > 0 && settings->height <= app::Settings::kLargestSide;
  if (!sidesInRange) std::abort();
  std::string again;
  const std::optional<app::Settings> reread = app::Settings::Parse(settings->ToJson(), again);
  if (!reread || !(*reread == *settings)) std::abort();
  return 0;
}
