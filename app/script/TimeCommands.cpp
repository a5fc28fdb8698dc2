/*
 * Turns the two commands that let frames pass into closures that run later. Arguments are checked
 * while parsing, but seconds become a frame count when the command runs, because the frame time
 * comes from the context.
 */
#include "app/script/TimeCommands.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Longer runs are typos, not tests: a day of game time, or 100 million frames (over 19 days at
// 60 frames a second).
constexpr double kLongestWait = 24 * 60 * 60;
constexpr std::int64_t kMostFrames = 100'000'000;

}  // namespace

std::int64_t FramesToWait(double seconds, double frameSeconds) {
  const double frames = seconds / frameSeconds;
  const double nearest = std::round(frames);
  // The tolerance grows with the count, as rounding error does. At 1/60 s, 0.1 s comes to about 6
  // and runs 6 frames, while 0.11 s comes to 6.6 and is rounded up to 7.
  if (std::abs(frames - nearest) <= 1e-9 * std::max(1.0, nearest)) return static_cast<std::int64_t>(nearest);
  return static_cast<std::int64_t>(std::ceil(frames));
}

ScriptParse ParseWait(ScriptArguments& arguments) {
  const std::optional<double> seconds = arguments.Seconds("SECONDS", kLongestWait);
  if (!seconds || !arguments.End()) return arguments.error();
  return [seconds = *seconds](ScriptContext& context) {
    return context.RunFrames(FramesToWait(seconds, context.frameSeconds()));
  };
}

ScriptParse ParseFrames(ScriptArguments& arguments) {
  const std::optional<std::int64_t> count = arguments.Integer("N", 0, kMostFrames);
  if (!count || !arguments.End()) return arguments.error();
  return [count = *count](ScriptContext& context) { return context.RunFrames(count); };
}

}  // namespace app
