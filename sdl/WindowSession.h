#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "sdl/LoopOptions.h"
#include "sdl/RenderSystem.h"
#include "sdl/Window.h"
#include "sdl/WindowOptions.h"
#include "sdl/gl/Renderer.h"

namespace engine {
class FrameDriver;
class World;
}  // namespace engine

namespace sdl {

// The game in a window: the window and its GL context, the renderer, and its RenderSystem in the
// world's frame, for as long as the session lives. The app opens one and runs it:
//
//   auto session = sdl::WindowSession::Open(world, windowOptions, {sdl::PictureSet::Load(dir)});
//   if (!session) return 1;
//   return session->Run(loopOptions);
class WindowSession {
 public:
  // Null, with a log line saying why, when the window or the renderer cannot be made.
  static std::unique_ptr<WindowSession> Open(engine::World& world, const WindowOptions& window,
                                             RendererOptions renderer);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Handles the window's events and steps the world frame after frame until the window closes,
  // the game quits or options.frames have run. Returns the process exit code: 0, or 1 when a
  // requested screenshot could not be written; options.afterLoop hears it first. In the browser
  // the page calls each frame and Run does not return: the end exits the program with the code.
  int Run(const LoopOptions& options);

  // The next frame drawn is also saved as a PNG (the F12 key's screenshot).
  void RequestScreenshot(std::filesystem::path file) { renderSystem_->RequestScreenshot(std::move(file)); }
  // Whether the last requested screenshot was written; empty while it waits for its frame.
  std::optional<bool> screenshotWritten() const { return renderSystem_->screenshotWritten(); }
  bool inBackground() const { return inBackground_; }
  Window& window() { return *window_; }
  Renderer& renderer() { return *renderer_; }

 private:
  WindowSession(engine::World& world, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
  struct Loop;
  // One pass of the loop, the same on the desktop and in the browser: the events, then a frame.
  // False once the loop is over.
  bool StepFrame();
  // The exit code of the finished loop.
  int Finish();
  int End(const LoopOptions& options, int exitCode);
  // False once the player closes the window.
  bool HandleEvents(const LoopOptions& options, engine::FrameDriver& driver);
  void SetBackground(bool background, const LoopOptions& options, engine::FrameDriver& driver);

  engine::World& world_;
  // In this order, so that the GL objects go before the window that holds their context.
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<RenderSystem> renderSystem_;
  std::unique_ptr<Loop> loop_;
  bool inBackground_ = false;
};

// Open, then Run; 1 when the window cannot be opened.
int RunWindow(engine::World& world, const WindowOptions& window, RendererOptions renderer, const LoopOptions& options);

}  // namespace sdl
