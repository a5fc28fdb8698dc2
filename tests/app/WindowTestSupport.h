#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowGame.h"
#include "engine/core/World.h"
#include "engine/rendering/CanvasLayout.h"
#include "tests/support/TempFolder.h"

namespace app::testing {

// A content folder (with no pictures and no sounds) of one scene, "Panel": a Toggle "Remember" in the bottom-left corner and, in
// the middle of the screen, a Button "Accept" whose click presses the toggle.
inline void WritePanelContent(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "pictures");
  std::filesystem::create_directories(root / "sounds");
  std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["Panel"]})";
  std::ofstream(root / "scenes" / "Panel.json") << R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Remember", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [20, 20]},
        {"type": "Toggle"}]},
      {"name": "Accept", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 120]},
        {"type": "Button", "onClick": [{"target": "#Canvas/Remember", "operation": "Press"}]}]}]}]})";
}

// A window game on the panel content in a folder of its own, with a small window, no vsync, the
// dummy audio driver and the config and pictures folders inside the test's folder. Null, with the
// reason in `why`, when no window can be opened here.
struct WindowGameFixture {
  testsupport::TempFolder folder{"redoubt-window"};
  std::unique_ptr<WindowGame> game;

  // `adjust` may change the command line first (another scene, the real content).
  std::unique_ptr<WindowGame> Open(std::string& why, const std::function<void(CommandLine&)>& adjust = {}) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (folder.path() / "pictures").c_str(), 1);
    setenv("MESA_SHADER_CACHE_DIR", (folder.path() / "mesa-cache").c_str(), 1);
    WritePanelContent(folder.path() / "content");
    CommandLine line;
    line.options.contentDir = folder.path() / "content";
    line.options.dataDir = folder.path() / "data";
    line.options.seed = 7;
    line.window.width = 640;
    line.window.height = 360;
    line.window.vsync = false;
    if (adjust) adjust(line);
    int failure = 0;
    std::unique_ptr<WindowGame> opened =
        WindowGame::Open(line, BeginRun(line.options, "window"), Settings{}, sdl::Bindings::Defaults(), failure);
    if (!opened) why = "no window can be opened here (exit code " + std::to_string(failure) + ")";
    return opened;
  }
};

// Where a press on the middle of a widget lands in SDL's window coordinates (y down), from the
// renderer's layout of the last frame (drawable pixels, y up).
inline SDL_Point WindowPointOf(WindowGame& game, const char* path) {
  const engine::GameObject* object = game.world().Find(path);
  if (!object) return {-1, -1};
  const engine::CanvasLayout::Widget* widget = game.window().renderer().layout().Find(*object);
  if (!widget) return {-1, -1};
  const engine::Vector2 drawable = game.window().window().drawableSize();
  const engine::Vector2 window = game.window().window().windowSize();
  const engine::Vector2 centre = widget->rect.center();
  return {static_cast<int>(centre.x * window.x / drawable.x),
          static_cast<int>((drawable.y - centre.y) * window.y / drawable.y)};
}

inline void PushClick(WindowGame& game, SDL_Point at) {
  const Uint32 window = game.window().window().id();
  SDL_Event motion{};
  motion.motion = {SDL_MOUSEMOTION, SDL_GetTicks(), window, 0, 0, at.x, at.y, 0, 0};
  SDL_PushEvent(&motion);
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event button{};
    button.button.type = type;
    button.button.timestamp = SDL_GetTicks();
    button.button.windowID = window;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = at.x;
    button.button.y = at.y;
    SDL_PushEvent(&button);
  }
}

inline void PushKey(WindowGame& game, SDL_Keycode key) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.key.type = type;
    event.key.timestamp = SDL_GetTicks();
    event.key.windowID = game.window().window().id();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
  }
}

}  // namespace app::testing
