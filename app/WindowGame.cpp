#include "app/WindowGame.h"

#include <iostream>

#include <ctime>
#include <string>
#include <utility>

#include "app/Platform.h"
#include "app/ScreenshotFiles.h"
#include "app/StartPresses.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/services/Services.h"
#include "game/settings/GameSettings.h"
#include "sdk/ads/AppState.h"
#include "sdl/gl/PictureSet.h"
namespace app {
namespace {

// SDL falls back to a driver without a screen ("offscreen", "dummy") when no display answers; a
// player would see nothing there, so only a run that asks for it by SDL_VIDEODRIVER (screenshots
// in CI) takes it.
bool ScreenlessDriverNotAskedFor() {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || std::string(asked).find(driver) == std::string::npos;
}

// SDL's video and GL library stay loaded until the process ends: a process opens its window once,
// and unloading Mesa's driver with the last window leaves allocations behind that LeakSanitizer
// reports. False, with a log line, when SDL cannot open a video driver with a screen.
bool HoldVideo() {
  static const bool held = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      engine::log::Error(std::string("no display: SDL cannot open a video driver (") + SDL_GetError() + ")");
      return false;
    }
    if (ScreenlessDriverNotAskedFor()) {
      engine::log::Error(std::string("no display: SDL found only its \"") + SDL_GetCurrentVideoDriver() +
                         "\" video driver, which has no screen");
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    // A missing GL library is the window's to report, with its reason.
    SDL_GL_LoadLibrary(nullptr);
    return true;
  }();
  return held;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

bool IsKey(const SDL_Event& event, SDL_Keycode key) {
  return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == key;
}

}  // namespace

sdl::WindowOptions WindowGame::WindowOptionsFor(const Settings& settings, const WindowFlags& flags) {
  sdl::WindowOptions options;
  options.fullscreen = flags.fullscreen.value_or(settings.fullscreen);
  options.width = flags.width.value_or(settings.width);
  options.height = flags.height.value_or(settings.height);
  options.vsync = flags.vsync.value_or(settings.vsync);
  return options;
}

std::unique_ptr<WindowGame> WindowGame::Open(const CommandLine& line, const RunStart& start, const Settings& settings,
                                             sdl::Bindings bindings, int& failure) {
  failure = kNoDisplay;
  if (!HoldVideo()) return nullptr;
  failure = 1;
  std::unique_ptr<WindowGame> game(new WindowGame(line, start));
  if (!game->session_.Prepare(start.dataFolder, false) || !game->StartWindow(settings, std::move(bindings), failure) ||
      !game->session_.LoadFirstScene()) {
    return nullptr;
  }
  return game;
}

WindowGame::WindowGame(const CommandLine& line, const RunStart& start)
    : line_(line), start_(start), session_(line.options, OpenPlatform(start.dataFolder, start.seed)) {}

WindowGame::~WindowGame() {
  SDL_DelEventWatch(&WindowGame::WatchAttention, this);
  game::GameSettings& settings = world().Subsystem<game::GameSettings>();
  settings.Connect(settings.values(), nullptr, nullptr);
}

bool WindowGame::StartWindow(const Settings& settings, sdl::Bindings bindings, int& failure) {
  engine::ContentLibrary& content = session_.content();
  sdl::PictureSet pictures = sdl::PictureSet::Load(content.root() / "pictures");
  // Pictures that catalog.json does not list are sprites too, at their own size.
  pictures.AddSprites(content.sprites());
  sdl::RendererOptions renderer{std::move(pictures)};
  renderer.worldScale = settings.renderScale;
  window_ = sdl::WindowSession::Open(world(), WindowOptionsFor(settings, line_.window), std::move(renderer));
  if (!window_) {
    failure = 1;
    return false;
  }
  audio_ = std::make_unique<sdl::AudioPlayer>(world(), content.root() / "sounds");
  audio_->SetMasterVolume(settings.volume);
  sdl::Window& screen = window_->window();
  // Without the game-controller part SDL sends no gamepad events; a machine without it still plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::log::Info(std::string("no gamepads: ") + SDL_GetError());
  }
  input_ = std::make_unique<sdl::SdlInput>(world(), std::move(bindings), screen.windowSize(), screen.drawableSize());
  window_->renderer().SetFocusedField([input = input_.get()] { return input->focusedField(); });
  settingsKeeper_ = std::make_unique<SettingsFileKeeper>(settings, Settings::DefaultFile(), screen);
  bindingsEditor_ = std::make_unique<BindingsFileEditor>(*input_, ConfigFilePath(sdl::Bindings::kFileName));
  world().Subsystem<game::GameSettings>().Connect(settings.player(), settingsKeeper_.get(), bindingsEditor_.get());
  overlay_ = std::make_unique<FrameTimeOverlay>(world());
  if (line_.options.autoplay) {
    const bool oneMission = line_.options.scene.has_value() || line_.options.sceneFile.has_value();
    bot_ = std::make_unique<Autoplay>(world(), AutoplaySetup{start_.seed, oneMission, line_.options.autoplayReport},
                                      std::cout);
  }
  SDL_AddEventWatch(&WindowGame::WatchAttention, this);
  return true;
}

int WindowGame::Run(sdl::LoopOptions extra) {
  sdl::LoopOptions loop;
  loop.frames = line_.options.frames;
  if (line_.window.screenshot) {
    // A screenshot is the same picture on every run: fixed frames, like a headless run.
    loop.screenshot = line_.window.screenshot;
    loop.fixedFrameSeconds = line_.options.frameTime;
    // The first scene comes in at the end of the first frame, which shows nothing yet: the frames
    // of a screenshot count from the first that shows it, so that --frames 1 is its first picture.
    if (loop.frames > 0) ++loop.frames;
  }
  if (extra.frames > 0) loop.frames = extra.frames;
  loop.beforeFrame = [this, then = std::move(extra.beforeFrame)] {
    if (then) then();
    BeforeFrame();
  };
  loop.onEvent = [this, then = std::move(extra.onEvent)](const SDL_Event& event) {
    if (then) then(event);
    OnEvent(event);
  };
  loop.onForegroundChange = [this, then = std::move(extra.onForegroundChange)](bool foreground) {
    if (then) then(foreground);
    OnForegroundChange(foreground);
  };
  loop.afterLoop = [this, then = std::move(extra.afterLoop)](int exitCode) {
    engine::log::Info("window run ended after " + std::to_string(framesRun_) + " frames");
    world().prefs().Save();
    if (then) then(exitCode);
  };
  return window_->Run(loop);
}

void WindowGame::OnEvent(const SDL_Event& event) {
  // The app's own keys reach neither the game nor the bindings.
  if (IsKey(event, SDLK_F3) || IsKey(event, SDLK_F12)) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      if (event.key.keysym.sym == SDLK_F3) {
        overlay_->Toggle();
      } else {
        SaveScreenshot();
      }
    }
    return;
  }
  if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_->window().id()) {
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      input_->SetScreen(window_->window().windowSize(), window_->window().drawableSize());
    }
  }
  input_->Handle(event);
}

void WindowGame::OnForegroundChange(bool foreground) {
  audio_->SetPaused(!foreground);
  if (!foreground) input_->ReleaseAll();
  // The time away is no frame's time.
  lastFrameTicks_.reset();
  world().Subsystem<game::Services>().ads().appStateNotifier().Notify(foreground ? sdk::AppState::Foreground
                                                                                 : sdk::AppState::Background);
}

int WindowGame::WatchAttention(void* game, SDL_Event* event) {
  auto& self = *static_cast<WindowGame*>(game);
  if (event->type != SDL_WINDOWEVENT || event->window.windowID != self.window_->window().id()) return 0;
  if (const std::optional<bool> attended = self.attention_.Note(event->window.event)) self.OnFocusChange(*attended);
  return 0;
}

void WindowGame::OnFocusChange(bool focused) {
  // A key let go while the page was hidden sends no key-up; a mission being played stops as the
  // pause key would.
  if (!focused) {
    input_->ReleaseAll();
    input_->PressButtonBoundTo({"PauseClick"});
  }
  const bool muted = !focused && world().Subsystem<game::GameSettings>().values().muteWhenUnfocused;
  audio_->SetPaused(muted || window_->inBackground());
}

void WindowGame::BeforeFrame() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double lastFrame = lastFrameTicks_ ? static_cast<double>(now - *lastFrameTicks_) / frequency : 0;
  if (lastFrameTicks_) overlay_->AddFrame(lastFrame);
  lastFrameTicks_ = now;
  // The loop has one hook between frames: the bot sees the last frame's end, then plays the next.
  if (bot_) {
    if (framesRun_ > 0) bot_->AfterFrame(static_cast<double>(now) / frequency);
    bot_->BeforeFrame(line_.window.screenshot ? line_.options.frameTime : lastFrame);
  }
  if (pendingScreenshot_) {
    if (const std::optional<bool> written = window_->screenshotWritten()) {
      if (*written) {
        engine::log::Info("screenshot saved to " + pendingScreenshot_->string());
        DeliverScreenshot(*pendingScreenshot_);
      }
      pendingScreenshot_.reset();
    }
  }
  if (framesRun_ == kFramesBeforePresses) PressStartButtons(world(), line_.options.presses);
  // The last frame's length stands for this one's: the stick is read before the frame is timed.
  input_->BeforeFrame(world().time().unscaledDeltaTime);
  ++framesRun_;
}

void WindowGame::SaveScreenshot() {
  if (pendingScreenshot_) return;
  const std::filesystem::path folder = PicturesFolder(start_.dataFolder);
  std::error_code fault;
  std::filesystem::create_directories(folder, fault);
  pendingScreenshot_ = NewScreenshotFile(folder, LocalNow());
  window_->RequestScreenshot(*pendingScreenshot_);
}

int RunWindowed(const CommandLine& line) {
  // The log file first, so that what is wrong in the config files reaches it too.
  const RunStart start = BeginRun(line.options, "window");
  const Settings settings = Settings::Load(Settings::DefaultFile());
  sdl::Bindings bindings = sdl::Bindings::Load(ConfigFilePath(sdl::Bindings::kFileName));
  int failure = 1;
  std::unique_ptr<WindowGame> game = WindowGame::Open(line, start, settings, std::move(bindings), failure);
  return game ? game->Run() : failure;
}

}  // namespace app
