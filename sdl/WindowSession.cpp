#include "sdl/WindowSession.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace sdl {
namespace {

engine::FrameDriver MakeDriver(const LoopOptions& options) {
  return options.fixedFrameSeconds ? engine::FrameDriver::Fixed(*options.fixedFrameSeconds)
                                   : engine::FrameDriver::Realtime();
}

// Where the browser and the desktop differ around the loop.
#ifdef __EMSCRIPTEN__
// The page cannot block; the browser itself slows a hidden page's frames down.
void WaitInBackground() {}
// The page's count of drawn frames, which the browser tests wait on.
void CountDrawnFrame() {
  EM_ASM({
    if (!window.redoubtFrames) window.redoubtFirstFrameMs = performance.now();
    window.redoubtFrames = (window.redoubtFrames || 0) + 1;
  });
}
// The page hears the end through Module.onExit (window.redoubtExit).
void ExitProgram(int exitCode) { emscripten_force_exit(exitCode); }
#else
constexpr int kBackgroundPollMilliseconds = 100;
void WaitInBackground() { SDL_WaitEventTimeout(nullptr, kBackgroundPollMilliseconds); }
void CountDrawnFrame() {}
// Run returns the code to main.
void ExitProgram(int) {}
#endif

}  // namespace

// What one run of the loop carries from frame to frame. It lives on the heap: in the browser the
// loop outlives the call that starts it.
struct WindowSession::Loop {
  LoopOptions options;
  engine::FrameDriver driver;
  std::int64_t frames = 0;
};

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
    return End(options, 1);
  }
  loop_ = std::make_unique<Loop>(Loop{options, MakeDriver(options)});
#ifdef __EMSCRIPTEN__
  // The browser draws when it calls back, once per display frame, and the page must get control
  // back after each. Nothing after this call runs: the caller's frames are left as they are.
  emscripten_set_main_loop_arg(
      [](void* session) {
        auto& self = *static_cast<WindowSession*>(session);
        if (self.StepFrame()) return;
        emscripten_cancel_main_loop();
        self.End(self.loop_->options, self.Finish());
      },
      this, 0, true);
#endif
  while (StepFrame()) {
  }
  return End(options, Finish());
}

bool WindowSession::StepFrame() {
  Loop& loop = *loop_;
  if (!HandleEvents(loop.options, loop.driver)) return false;
  if (inBackground_) {
    WaitInBackground();
    return true;
  }
  const LoopOptions& options = loop.options;
  const bool last = options.frames > 0 && loop.frames + 1 == options.frames;
  if (last && options.screenshot) RequestScreenshot(*options.screenshot);
  if (options.beforeFrame) options.beforeFrame();
  const bool going = loop.driver.RunFrame(world_);
  ++loop.frames;
  CountDrawnFrame();
  return going && !last;
}

int WindowSession::Finish() {
  const LoopOptions& options = loop_->options;
  if (!options.screenshot) return 0;
  const std::optional<bool> written = renderSystem_->screenshotWritten();
  if (!written) {
    engine::log::Error("screenshot " + options.screenshot->string() + " not taken: the game stopped after " +
                       std::to_string(loop_->frames) + " of " + std::to_string(options.frames) + " frames");
  }
  return written.value_or(false) ? 0 : 1;
}

int WindowSession::End(const LoopOptions& options, int exitCode) {
  if (options.afterLoop) options.afterLoop(exitCode);
  ExitProgram(exitCode);
  return exitCode;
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
