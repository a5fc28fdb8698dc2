#pragma once

namespace engine {

// What the window does with the system cursor: leave it free, keep it at the window's centre
// reporting only movement (mouse look), or keep it inside the window.
enum class CursorLockMode { None, Locked, Confined };

}  // namespace engine
