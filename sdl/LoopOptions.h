#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

union SDL_Event;

namespace sdl {

// How WindowSession::Run drives the game.
struct LoopOptions {
  // Frames to run (0: until the window closes or the game quits).
  std::int64_t frames = 0;
  // Each frame counts this long (repeatable runs and screenshots); unset: the real time between
  // frames.
  std::optional<double> fixedFrameSeconds;
  // Written after the last frame is drawn; needs `frames`.
  std::optional<std::filesystem::path> screenshot;
  // Called before each frame is stepped.
  std::function<void()> beforeFrame;
  // Every SDL event, before the loop's own handling (quit, minimise, restore): where keys, the
  // mouse, touches and text input reach the game.
  std::function<void(const SDL_Event&)> onEvent;
  // The window went to the background (minimised, or the app paused) or came back. While it is in
  // the background no frame runs, so no game time passes.
  std::function<void(bool foreground)> onForegroundChange;
  // Called once when the loop is over, with the exit code Run returns (in the browser, where Run
  // does not return, the last code of the program to run).
  std::function<void(int exitCode)> afterLoop;
};

}  // namespace sdl
