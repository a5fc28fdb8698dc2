#pragma once

#include <cstdint>

namespace engine {

// The clock of one world, advanced once per frame. Scaled values follow `timeScale`; unscaled
// ones ignore it; `realtimeSinceStartup` is the sum of every frame's uncapped time.
struct FrameTime {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  std::int64_t frameCount = 0;
  // A frame never counts for more than this, so a stall (a breakpoint, a slow load) does not make
  // the game jump ahead.
  float maximumDeltaTime = 1.0f / 3.0f;
  float fixedDeltaTime = 0.02f;
};

// Frame times are floats summed into doubles, and delays arrive as floats: a moment that should
// fall exactly on a frame must not slip to the next one by a rounding error.
inline bool HasReached(double now, double moment) { return now + 1e-6 >= moment; }

}  // namespace engine
