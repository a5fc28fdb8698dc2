#pragma once

#include <filesystem>
#include <string_view>

namespace web {

// The file `name` (settings.json, bindings.json) in the kept folder, next to the store, so that
// the player's settings and key bindings outlive the tab as their progress does.
std::filesystem::path ConfigFilePath(std::string_view name);

}  // namespace web
