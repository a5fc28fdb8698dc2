#pragma once

#include <SDL.h>

#include <optional>

namespace app {

// Whether the player can be at the window: it is shown and has the keyboard focus. A hidden
// window (a browser tab behind another, a page the browser minimised) counts as one that lost
// the focus, so both reach the game in one way, and only the first of the two changes anything.
class WindowAttention {
 public:
  // The new state when the window event `kind` changes it; nothing for any other event.
  std::optional<bool> Note(Uint8 kind);

 private:
  bool hidden_ = false;
  bool unfocused_ = false;
};

}  // namespace app
