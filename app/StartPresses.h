#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace app {

// The first scene joins at the end of the first frame and its components start in the second, so
// the panels they show are there after two frames.
inline constexpr int kFramesBeforePresses = 2;

// The buttons a run presses once its first scene has started (--press PATH, in the order given), so that
// a window run with --frames and --screenshot can show what lies behind a first panel, such as a
// mission's objective screen. A path that names no usable button logs one error line and the run
// goes on with the next.
void PressStartButtons(engine::World& world, const std::vector<std::string>& paths);

}  // namespace app
