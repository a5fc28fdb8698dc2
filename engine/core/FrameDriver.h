#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class World;

// Feeds a world its frames. Headless runs step a fixed frame time, so that every run is the same;
// a window feeds the real time measured between frames.
class FrameDriver {
 public:
  static FrameDriver Fixed(double frameSeconds);
  static FrameDriver Realtime();

  // Runs one frame. Returns false once the world has asked to quit.
  bool RunFrame(World& world);
  // Runs frames until the world quits or `maxFrames` have run (0: no limit); returns how many ran.
  std::int64_t Run(World& world, std::int64_t maxFrames);

 private:
  explicit FrameDriver(std::optional<double> fixedSeconds) : fixedSeconds_(fixedSeconds) {}
  double NextFrameSeconds();

  std::optional<double> fixedSeconds_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace engine
