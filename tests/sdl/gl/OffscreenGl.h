#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "sdl/Window.h"

namespace sdl::testing {

// Drawing tests run without a display: SDL's offscreen driver renders through EGL, and Mesa keeps
// its shader cache in the test's temporary folder instead of the user's home. Both are only
// defaults; a run under Xvfb may set SDL_VIDEODRIVER itself.
//
// Mesa's drivers keep a few allocations made once per process and never free them, which
// LeakSanitizer reports once the driver is unloaded with the last window. Holding SDL's video and
// GL library for the whole test process keeps the driver loaded, so those stay reachable.
inline void UseOffscreenVideo() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path cache = std::filesystem::path(::testing::TempDir()) / "redoubt-mesa-shader-cache";
  setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 0);
  static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)held;
}

// A window for a test, or the reason there is none: the caller skips then.
inline std::unique_ptr<Window> OpenTestWindow(int width, int height) {
  UseOffscreenVideo();
  WindowOptions options;
  options.title = "Redoubt test";
  options.width = width;
  options.height = height;
  options.vsync = false;
  options.resizable = false;
  options.highDpi = false;
  return Window::Open(options);
}

}  // namespace sdl::testing
