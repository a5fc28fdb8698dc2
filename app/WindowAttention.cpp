/*
 * Folds hidden and focus events into one attended state and reports its flips.
 */
#include "app/WindowAttention.h"

namespace app {

std::optional<bool> WindowAttention::Note(Uint8 kind) {
  const bool before = !hidden_ && !unfocused_;
  switch (kind) {
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
    default: return std::nullopt;
  }
  const bool now = !hidden_ && !unfocused_;
  // Hidden then focus lost yields false, then nothing; true needs both undone.
  if (now == before) return std::nullopt;
  return now;
}

}  // namespace app
