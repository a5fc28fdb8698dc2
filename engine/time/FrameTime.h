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

}  // namespace engine
