#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

// The player's config files (settings, key bindings): JSON texts in the config folder that the
// platform names, which the player may edit by hand.
namespace config {

// The whole text of `file`; nullopt when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file);

// Writes `text` to `file`, creating its folder; false with a log line naming `what` when it cannot.
bool WriteText(const std::filesystem::path& file, std::string_view text, std::string_view what);

// What `file` holds, read by T::Parse(text, error). An absent file is created from `defaults`
// (T::Save); a file that cannot be read or parsed is logged in one line naming `what`, left for
// the player to mend, and `defaults` is used.
template <class T>
T LoadOrCreate(const std::filesystem::path& file, std::string_view what, T defaults) {
  std::error_code fault;
  if (!std::filesystem::exists(file, fault) && !fault) {
    defaults.Save(file);
    return defaults;
  }
  std::string error = "it cannot be read";
  std::optional<T> loaded;
  if (const std::optional<std::string> text = ReadText(file)) loaded = T::Parse(*text, error);
  if (!loaded) {
    const std::string named(what);
    log::Error(file.string() + ": " + named + " not used (" + error + "): the default " + named + " are used");
    return defaults;
  }
  return std::move(*loaded);
}

}  // namespace config
}  // namespace engine
