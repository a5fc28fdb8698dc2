#pragma once

#include <functional>

#include "engine/tweens/Ease.h"

namespace engine {

// How a tween runs, besides its target, end value and duration.
struct TweenOptions {
  Ease ease = kDefaultEase;
  // Seconds before it starts moving; its start value is read when they have passed.
  float delay = 0;
  // Runs on unscaled time, so it moves while the game is paused (time scale 0).
  bool realtime = false;
  // Called once, after the end value is written. Not called when the tween is cancelled or its
  // target is destroyed. The `= {}` lets a designated initializer leave it out under -Wextra.
  std::function<void()> onComplete = {};
};

}  // namespace engine
