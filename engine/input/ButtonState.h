#pragma once

namespace engine {

// What one frame sees of a button (a key, the pointer's button, a touch button): whether it is
// held, and whether it went down or up since the frame before. Both edges can be set in one frame
// when a press and its release arrived between two frames.
struct ButtonState {
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;

  bool operator==(const ButtonState&) const = default;
};

}  // namespace engine
