#pragma once

#include <filesystem>
#include <optional>

namespace desktop {

// The per-user folder for the player's data, created if missing. The first of these that is set
// (an empty value counts as unset) decides:
//   1. `flag` (the --data-dir command-line flag),
//   2. the environment variable REDOUBT_DATA_DIR (tests, scripted runs),
//   3. $XDG_DATA_HOME/redoubt, if XDG_DATA_HOME is an absolute path,
//   4. $HOME/.local/share/redoubt.
// A chosen folder that cannot be created or written is not swapped for a later choice, so a
// run told where to keep its data never touches the player's real folder. Then, as when nothing
// is set, one error line is logged and the result is an empty path: the caller keeps the
// player's data in memory for the session (PreferenceStore::InMemory()).
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& flag);

// The preference store's file inside `dataFolder`.
std::filesystem::path PreferenceFile(const std::filesystem::path& dataFolder);

}  // namespace desktop
