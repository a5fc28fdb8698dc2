#pragma once

#include <filesystem>
#include <optional>

namespace app {

// What the command line said about the window; anything left unset comes from the settings file.
struct WindowFlags {
  std::optional<bool> fullscreen;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<bool> vsync;
  // --screenshot FILE --frames N: N frames, then the last one saved as a PNG, then the exit.
  std::optional<std::filesystem::path> screenshot;
};

}  // namespace app
