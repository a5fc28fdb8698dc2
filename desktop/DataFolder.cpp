/*
 * Picks one candidate folder, makes it absolute, then creates and tests it; a failure at any step
 * ends in one log line and an empty path. ChooseFolder looks only at settings, and PrepareFolder
 * is the step that touches the disk. The choice carries the name of its setting so that the error
 * can say where a bad path came from.
 */
#include "desktop/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"

namespace desktop {
namespace {

struct FolderChoice {
  std::filesystem::path folder;
  const char* source;
};

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<FolderChoice> ChooseFolder(const std::optional<std::filesystem::path>& flag) {
  if (flag && !flag->empty()) return FolderChoice{*flag, "--data-dir"};
  if (auto folder = FromEnvironment("REDOUBT_DATA_DIR")) {
    return FolderChoice{*folder, "REDOUBT_DATA_DIR"};
  }
  // The XDG base directory rules say a relative XDG_DATA_HOME is to be ignored.
  if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
    return FolderChoice{*xdg / "redoubt", "XDG_DATA_HOME"};
  }
  if (auto home = FromEnvironment("HOME")) {
    return FolderChoice{*home / ".local" / "share" / "redoubt", "HOME"};
  }
  return std::nullopt;
}

// Returns an empty text when `folder` exists (or now does) and can be written, else the reason.
std::string PrepareFolder(const std::filesystem::path& folder) {
  // With an error code, a failure comes back as text for the log line instead of an exception. A
  // folder that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.message();
  if (!std::filesystem::is_directory(folder, ec)) return "not a folder";
  // Adding files to a folder takes both write and search permission. errno must be read before
  // another call can change it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::generic_category().message(errno);
  return {};
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& flag) {
  const std::optional<FolderChoice> choice = ChooseFolder(flag);
  if (!choice) {
    engine::log::Error(
        "data folder: none of --data-dir, REDOUBT_DATA_DIR, XDG_DATA_HOME or HOME is set; "
        "player data is kept in memory for this session only");
    return {};
  }
  std::error_code ec;
  // A relative choice is fixed against the current directory now: "saves" chosen in /tmp/run
  // becomes /tmp/run/saves, and a later change of directory does not move it.
  const std::filesystem::path folder = std::filesystem::absolute(choice->folder, ec);
  const std::string problem = ec ? ec.message() : PrepareFolder(folder);
  if (!problem.empty()) {
    engine::log::Error("data folder: cannot use " + choice->folder.string() + " (from " + choice->source +
               "): " + problem + "; player data is kept in memory for this session only");
    return {};
  }
  return folder;
}

// Check for an empty `dataFolder` before calling: joined to an empty path, the result is a
// relative "prefs.db" in the current directory.
std::filesystem::path PreferenceFile(const std::filesystem::path& dataFolder) {
  return dataFolder / "prefs.db";
}

}  // namespace desktop
