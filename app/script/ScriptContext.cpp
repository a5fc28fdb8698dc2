/*
 * Advances the world by frames of one fixed length for the script's commands, with optional hooks
 * around each frame and a running count.
 */
#include "app/script/ScriptContext.h"

#include "engine/core/World.h"

namespace app {

ScriptContext::ScriptContext(engine::World& world, double frameSeconds, engine::ManualClock* clock,
                             const engine::LogCapture& log)
    : world_(world),
      frameSeconds_(frameSeconds),
      clock_(clock),
      log_(log),
      driver_(engine::FrameDriver::Fixed(frameSeconds)) {}

ScriptFailure ScriptContext::RunFrames(std::int64_t count) {
  for (std::int64_t frame = 0; frame < count; ++frame) {
    // Tested before a frame, so a quit during the last requested frame still passes. If the game
    // quits in frame 3 of 10, the message says 7 frames were left.
    if (world_.quitRequested()) {
      return "the game quit after frame " + std::to_string(framesRun_) + ", " + std::to_string(count - frame) +
             " frames before this command's end";
    }
    if (beforeFrame_) beforeFrame_();
    driver_.RunFrame(world_);
    ++framesRun_;
    if (afterFrame_) afterFrame_();
  }
  return std::nullopt;
}

void ScriptContext::SetFrameHooks(std::function<void()> before, std::function<void()> after) {
  beforeFrame_ = std::move(before);
  afterFrame_ = std::move(after);
}

}  // namespace app
