#pragma once

#include <cstdint>

#include "app/script/ScriptCommand.h"

namespace app {

// `wait SECONDS`: runs frames until SECONDS of frame time, as the frame driver feeds it, have
// passed: ceil(SECONDS / frame time) frames, so a wait shorter than a frame runs one. Time scale
// does not stretch it, so a paused game still moves on.
ScriptParse ParseWait(ScriptArguments& arguments);
// `frames N`: runs N frames.
ScriptParse ParseFrames(ScriptArguments& arguments);

// The frames a wait of `seconds` runs; a quotient within rounding error of a whole number counts
// as that number, so that 1.5 s at 1/60 s is 90 frames, not 91.
std::int64_t FramesToWait(double seconds, double frameSeconds);

}  // namespace app
