#pragma once

namespace framework {

// The directions a character rolls or looks for something to climb, relative to itself (a roll)
// or to its aim (a climb search: −90°, +90° and +180° from the aim's heading).
enum class RollDirection { Left, Right, Back };

}  // namespace framework
