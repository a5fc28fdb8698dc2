#pragma once

#include "app/script/ScriptCommand.h"

namespace app {

// The touch controls, as a finger would work them. A press or release counts from the next frame,
// like a real touch that arrives between frames.
// `press NAME`: presses the touch button NAME (an active one must answer to it).
ScriptParse ParsePress(ScriptArguments& arguments);
// `release NAME`: lets go of it.
ScriptParse ParseRelease(ScriptArguments& arguments);
// `hold NAME SECONDS`: presses it, runs frames for SECONDS as `wait` does, then lets go.
ScriptParse ParseHold(ScriptArguments& arguments);
// `drag DX DY`: drags the active touch look zone by DX, DY pixels in one frame's time.
ScriptParse ParseDrag(ScriptArguments& arguments);

}  // namespace app
