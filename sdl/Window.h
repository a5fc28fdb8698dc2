#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"
#include "sdl/WindowOptions.h"

struct SDL_Window;

namespace sdl {

// An SDL window with an OpenGL 3.3 core context, current on the thread that opened it. Under
// SDL_VIDEODRIVER=offscreen it has no screen at all, which is how screenshots are taken in CI.
class Window {
 public:
  // Null, with one log line saying why, when SDL's video or the GL context cannot start (no
  // display, no GL 3.3).
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The size in pixels that GL draws into, and the window's size in SDL's window coordinates
  // (those of mouse events); on a high-DPI screen the drawable is the larger.
  engine::Vector2 drawableSize() const;
  engine::Vector2 windowSize() const;
  // SDL's id of the window, which its window events carry.
  std::uint32_t id() const;

  // Shows what has been drawn.
  void Swap();

  // The player's window settings while the game runs; a failure is logged in one line. A
  // fullscreen window keeps the desktop's resolution, so the size is that of the window when it
  // is windowed again.
  void SetFullscreen(bool fullscreen);
  void SetSize(int width, int height);
  void SetVsync(bool vsync);

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

  SDL_Window* window_;
  void* context_;
};

}  // namespace sdl
