#pragma once

#include <filesystem>
#include <string_view>

namespace desktop {

// The file `name` in the player's config folder: $XDG_CONFIG_HOME/redoubt when XDG_CONFIG_HOME is
// an absolute path, otherwise $HOME/.config/redoubt; empty when neither is set.
std::filesystem::path ConfigFilePath(std::string_view name);

}  // namespace desktop
