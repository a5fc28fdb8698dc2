#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/FrameSystem.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/input/ButtonEdges.h"
#include "engine/input/ButtonState.h"
#include "engine/math/Vector2.h"

namespace engine {

class World;

// What the player used last, so that on-screen hints can name its buttons.
enum class InputDevice { KeyboardAndMouse, Touch, Gamepad };

// The pointer (mouse or first finger), the keys and the axes as game code reads them during a
// frame. The SDL layer and the script runner feed it between frames (PointerMoved, PointerDown,
// PointerUp, KeyDown, KeyUp); at the start of the next frame, in BeginFrame, what arrived becomes
// that frame's state, and every edge ("pressed this frame", a delta) lasts exactly that one frame.
// Events that arrive during a frame count for the next one.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up, like the UI's
// rectangles; the SDL layer flips SDL's top-down y. Key names are SDL's key names compared
// without regard to ASCII case ("a", "left", "space", "left shift").
//
// Axes: "Mouse X" and "Mouse Y" are the pointer's movement this frame times mouseSensitivity;
// "Horizontal" is +1 with d or right held, -1 with a or left, "Vertical" +1 with w or up, -1 with
// s or down, 0 when both directions or neither are held.
class Input final : public WorldSubsystem, public FrameSystem {
 public:
  // One axis unit per 10 pixels: a moderate mouse move of about 10 pixels a frame reads like a
  // held key, so aim speeds tuned for one suit the other.
  static constexpr float kDefaultMouseSensitivity = 0.1f;

  explicit Input(World& world);

  // A position that is not finite is refused with a log line. The first position reported only
  // places the pointer: there is no movement to measure before it.
  void PointerMoved(Vector2 position);
  void PointerDown();
  void PointerUp();
  // An empty name is refused with a log line.
  void KeyDown(std::string_view name);
  void KeyUp(std::string_view name);

  Vector2 pointerPosition() const { return frame_.position; }
  ButtonState pointerButton() const { return pointerButton_.frame(); }
  // How far the pointer moved this frame.
  Vector2 pointerDelta() const { return frame_.delta; }
  // How far it moved this frame while its button was held.
  Vector2 dragDelta() const { return frame_.drag; }

  ButtonState Key(std::string_view name) const;
  // An unknown axis name reads 0 and is logged once.
  float Axis(std::string_view name) const;

  float mouseSensitivity() const { return mouseSensitivity_; }
  // A value that is not finite is refused with a log line; a negative one inverts the mouse axes.
  void SetMouseSensitivity(float sensitivity);

  InputDevice lastDevice() const { return lastDevice_; }
  // Set by whoever feeds the input, as each press arrives.
  void SetLastDevice(InputDevice device) { lastDevice_ = device; }

  void BeginFrame(World&) override;

 private:
  struct Motion {
    Vector2 position;
    Vector2 delta;
    Vector2 drag;
  };

  float KeyAxis(std::string_view positive, std::string_view alternatePositive, std::string_view negative,
                std::string_view alternateNegative) const;

  Motion pending_;
  Motion frame_;
  bool pointerPlaced_ = false;
  ButtonEdges pointerButton_;
  std::map<std::string, ButtonEdges, std::less<>> keys_;
  float mouseSensitivity_ = kDefaultMouseSensitivity;
  InputDevice lastDevice_ = InputDevice::KeyboardAndMouse;
  // Reading an axis is a per-frame poll; an unknown name is worth one line, not one a frame.
  mutable std::set<std::string, std::less<>> reportedAxes_;
};

}  // namespace engine
