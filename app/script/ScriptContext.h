#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/FrameDriver.h"

namespace engine {
class LogCapture;
class ManualClock;
class World;
}  // namespace engine

namespace app {

// What a failed command found, for its message; nullopt when the command passed.
using ScriptFailure = std::optional<std::string>;

// What a script works on: the world, the fixed frame time that drives it, the wall clock it may
// set and the log lines written since the run began.
class ScriptContext {
 public:
  // `clock` may be null when the world's clock cannot be set; set-clock then fails.
  ScriptContext(engine::World& world, double frameSeconds, engine::ManualClock* clock, const engine::LogCapture& log);

  engine::World& world() const { return world_; }
  double frameSeconds() const { return frameSeconds_; }
  engine::ManualClock* clock() const { return clock_; }
  const engine::LogCapture& log() const { return log_; }
  std::int64_t framesRun() const { return framesRun_; }

  // Runs `count` frames; fails, naming the frame, once the game has quit.
  ScriptFailure RunFrames(std::int64_t count);
  // Called before and after every frame the script runs, so that another player (the bot) can
  // play beside the script's commands.
  void SetFrameHooks(std::function<void()> before, std::function<void()> after);

 private:
  engine::World& world_;
  double frameSeconds_;
  engine::ManualClock* clock_;
  const engine::LogCapture& log_;
  engine::FrameDriver driver_;
  std::int64_t framesRun_ = 0;
  std::function<void()> beforeFrame_;
  std::function<void()> afterFrame_;
};

}  // namespace app
