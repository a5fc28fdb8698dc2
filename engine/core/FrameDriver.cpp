/*
 * Chooses the length of each frame, either a fixed step or the steady-clock time since the
 * previous frame, and passes it to the world until the world asks to quit.
 */
#include "engine/core/FrameDriver.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

}  // namespace

FrameDriver FrameDriver::Fixed(double frameSeconds) {
  // The negated comparison also refuses NaN, which `frameSeconds <= 0` would let through.
  if (!(frameSeconds > 0)) {
    log::Error("frame time " + std::to_string(frameSeconds) + " s refused; using 1/60 s");
    frameSeconds = kDefaultFrameSeconds;
  }
  return FrameDriver(frameSeconds);
}

FrameDriver FrameDriver::Realtime() { return FrameDriver(std::nullopt); }

double FrameDriver::NextFrameSeconds() {
  if (fixedSeconds_) return *fixedSeconds_;
  const auto now = std::chrono::steady_clock::now();
  // The first frame has no previous one to measure from; it counts as a typical frame.
  const double seconds = lastFrame_ ? std::chrono::duration<double>(now - *lastFrame_).count() : kDefaultFrameSeconds;
  lastFrame_ = now;
  return seconds;
}

bool FrameDriver::RunFrame(World& world) {
  if (world.quitRequested()) return false;
  world.Step(NextFrameSeconds());
  // Asked again because the step itself may have requested the quit.
  return !world.quitRequested();
}

std::int64_t FrameDriver::Run(World& world, std::int64_t maxFrames) {
  std::int64_t frames = 0;
  // The frame in which the world asks to quit still counts as run.
  while (!world.quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    RunFrame(world);
    ++frames;
  }
  return frames;
}

}  // namespace engine
