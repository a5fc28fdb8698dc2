#include "sdl/WindowSession.h"

#include <SDL.h>

#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace sdl {
namespace {

constexpr int kBackgroundPollMilliseconds = 100;

engine::FrameDriver MakeDriver(const LoopOptions& options) {
  return options.fixedFrameSeconds ? engine::FrameDriver::Fixed(*options.fixedFrameSeconds)
                                   : engine::FrameDriver::Realtime();
}

}  // namespace

std::unique_ptr<WindowSession> WindowSession::Open(engine::World& world, const WindowOptions& window,
                                                   RendererOptions renderer) {
  std::unique_ptr<Window> opened = Window::Open(window);
  if (!opened) return nullptr;
  std::unique_ptr<Renderer> made = Renderer::Create(std::move(renderer));
  if (!made) return nullptr;
  return std::unique_ptr<WindowSession>(new WindowSession(world, std::move(opened), std::move(made)));
}

WindowSession::WindowSession(engine::World& world, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : world_(world),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      renderSystem_(std::make_unique<RenderSystem>(*window_, *renderer_)) {
  world_.AddSystem(*renderSystem_);
}

WindowSession::~WindowSession() { world_.RemoveSystem(*renderSystem_); }

int WindowSession::Run(const LoopOptions& options) {
  if (options.screenshot && options.frames <= 0) {
    engine::log::Error("screenshot " + options.screenshot->string() + " not taken: it needs a number of frames");
    return 1;
  }
  engine::FrameDriver driver = MakeDriver(options);
  std::int64_t frames = 0;
  while (HandleEvents(options, driver)) {
    if (inBackground_) {
      SDL_WaitEventTimeout(nullptr, kBackgroundPollMilliseconds);
      continue;
    }
    const bool last = options.frames > 0 && frames + 1 == options.frames;
    if (last && options.screenshot) RequestScreenshot(*options.screenshot);
    if (options.beforeFrame) options.beforeFrame();
    const bool going = driver.RunFrame(world_);
    ++frames;
    if (!going || last) break;
  }
  if (!options.screenshot) return 0;
  const std::optional<bool> written = renderSystem_->screenshotWritten();
  if (!written) {
    engine::log::Error("screenshot " + options.screenshot->string() + " not taken: the game stopped after " +
                       std::to_string(frames) + " of " + std::to_string(options.frames) + " frames");
  }
  return written.value_or(false) ? 0 : 1;
}

bool WindowSession::HandleEvents(const LoopOptions& options, engine::FrameDriver& driver) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (options.onEvent) options.onEvent(event);
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_APP_WILLENTERBACKGROUND:
        SetBackground(true, options, driver);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetBackground(false, options, driver);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID != window_->id()) break;
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetBackground(true, options, driver);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          SetBackground(false, options, driver);
        }
        break;
      default:
        break;
    }
  }
  return true;
}

void WindowSession::SetBackground(bool background, const LoopOptions& options, engine::FrameDriver& driver) {
  if (background == inBackground_) return;
  inBackground_ = background;
  // A fresh driver measures the next frame from now: the time spent away is not game time.
  if (!background) driver = MakeDriver(options);
  if (options.onForegroundChange) options.onForegroundChange(!background);
}

int RunWindow(engine::World& world, const WindowOptions& window, RendererOptions renderer, const LoopOptions& options) {
  std::unique_ptr<WindowSession> session = WindowSession::Open(world, window, std::move(renderer));
  return session ? session->Run(options) : 1;
}

}  // namespace sdl
