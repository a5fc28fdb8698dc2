#pragma once

#include <string>

namespace sdl {

// How the game window opens (the app's --fullscreen, --windowed, --width, --height and --vsync).
struct WindowOptions {
  std::string title = "Redoubt";
  // In screen points; on a high-DPI screen the drawable has more pixels (Window::drawableSize).
  int width = 1280;
  int height = 720;
  // Fullscreen at the desktop's resolution, without a mode change.
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  bool highDpi = true;
};

}  // namespace sdl
