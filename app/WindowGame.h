#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/FrameTimeOverlay.h"
#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/Settings.h"
#include "app/SettingsKeepers.h"
#include "app/WindowAttention.h"
#include "sdl/LoopOptions.h"
#include "sdl/WindowOptions.h"
#include "sdl/WindowSession.h"
#include "sdl/audio/AudioPlayer.h"
#include "sdl/input/Bindings.h"
#include "sdl/input/SdlInput.h"

namespace app {

// The game in a window: the same start-up as a headless run (GameSession), then the window and
// its renderer, the sound on the SDL audio device (silent without one), SDL input with the key
// bindings, and the app's own keys: F3 shows the frame time, F12 saves a screenshot into the
// player's pictures folder. The game's settings and rebinding screens change settings.json,
// bindings.json, the window and the input at once. When the window goes to the background
// (minimised) no game time passes, the sound pauses, held keys are let go and the ads SDK hears
// "background"; it hears "foreground" when the window comes back. When the window loses the focus
// or is hidden (a browser tab behind another) a mission being played pauses (as the pause key
// would), held keys are let go and, with "mute when unfocused", the sound pauses until the player
// is back.
class WindowGame {
 public:
  // The exit code when SDL cannot start any video driver (no display): scripts/run then runs
  // headless.
  static constexpr int kNoDisplay = 3;

  // The window's options: the settings, with every flag given winning over them.
  static sdl::WindowOptions WindowOptionsFor(const Settings& settings, const WindowFlags& flags);

  // Null when the game or its window cannot start; `failure` is then the exit code (kNoDisplay
  // or 1), and a log line has said why. `start` is the run begun (BeginRun) before the config
  // files were read.
  static std::unique_ptr<WindowGame> Open(const CommandLine& line, const RunStart& start, const Settings& settings,
                                          sdl::Bindings bindings, int& failure);
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // Runs until the window closes, the game quits or --frames have run; with --screenshot the last
  // frame is saved. `extra` callbacks (tests) run before the game's own. Returns the exit code.
  int Run(sdl::LoopOptions extra = {});

  engine::World& world() { return session_.world(); }
  sdl::WindowSession& window() { return *window_; }
  sdl::SdlInput& input() { return *input_; }
  sdl::AudioPlayer& audio() { return *audio_; }
  FrameTimeOverlay& overlay() { return *overlay_; }
  std::int64_t framesRun() const { return framesRun_; }

 private:
  WindowGame(const CommandLine& line, const RunStart& start);
  bool StartWindow(const Settings& settings, sdl::Bindings bindings, int& failure);

  void OnEvent(const SDL_Event& event);
  void OnForegroundChange(bool foreground);
  // SDL calls it as each event is queued: a hidden page draws no frames that would poll it.
  static int WatchAttention(void* game, SDL_Event* event);
  void OnFocusChange(bool focused);
  void BeforeFrame();
  void SaveScreenshot();

  CommandLine line_;
  RunStart start_;
  // Before everything that joins its world's frame, so that it goes last.
  GameSession session_;
  std::unique_ptr<sdl::WindowSession> window_;
  std::unique_ptr<sdl::AudioPlayer> audio_;
  std::unique_ptr<sdl::SdlInput> input_;
  // Connected to the world's game settings until the destructor disconnects them.
  std::unique_ptr<SettingsFileKeeper> settingsKeeper_;
  std::unique_ptr<BindingsFileEditor> bindingsEditor_;
  std::unique_ptr<FrameTimeOverlay> overlay_;
  // With --autoplay: the bot plays while a person watches.
  std::unique_ptr<Autoplay> bot_;
  std::optional<std::filesystem::path> pendingScreenshot_;
  WindowAttention attention_;
  std::optional<std::uint64_t> lastFrameTicks_;
  std::int64_t framesRun_ = 0;
};

// Window mode from main: the settings file and the bindings from the config folder, then
// WindowGame. Returns the process exit code.
int RunWindowed(const CommandLine& line);

}  // namespace app
