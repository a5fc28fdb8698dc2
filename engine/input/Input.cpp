/*
 * Gathers pointer and key events as they arrive and gives each frame one fixed snapshot of them.
 * Events change only the pending state; BeginFrame, called by the world, turns that into the
 * frame's state, which Key and Axis read. An event that arrives during a frame is therefore seen
 * in the next one.
 */
#include "engine/input/Input.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Finite.h"
#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"

namespace engine {
namespace {

std::string KeyName(std::string_view name) {
  std::string lower(name);
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

Input::Input(World& world) { world.AddSystem(*this); }
// No RemoveSystem on destruction: the world drops its list of systems before its subsystems.

void Input::PointerMoved(Vector2 position) {
  if (!check::Require(IsFinite(position), "pointer position", {position.x, position.y}, "finite")) return;
  // The first position has nothing to be compared with, so it counts as no movement.
  if (pointerPlaced_) {
    const Vector2 moved = position - pending_.position;
    pending_.delta += moved;
    // Uses the state after the latest event, so movement following a press counts as drag before
    // any frame has seen that press.
    if (pointerButton_.heldNow()) pending_.drag += moved;
  }
  pending_.position = position;
  pointerPlaced_ = true;
}

void Input::PointerDown() { pointerButton_.Down(); }

void Input::PointerUp() { pointerButton_.Up(); }

void Input::KeyDown(std::string_view name) {
  if (name.empty()) {
    log::Error("key down refused: no key name");
    return;
  }
  keys_[KeyName(name)].Down();
}

void Input::KeyUp(std::string_view name) {
  if (name.empty()) {
    log::Error("key up refused: no key name");
    return;
  }
  // A key released that was never seen pressed (held before the window had focus) reports nothing.
  const auto found = keys_.find(KeyName(name));
  if (found != keys_.end()) found->second.Up();
}

ButtonState Input::Key(std::string_view name) const {
  const auto found = keys_.find(KeyName(name));
  return found == keys_.end() ? ButtonState{} : found->second.frame();
}

float Input::KeyAxis(std::string_view positive, std::string_view alternatePositive, std::string_view negative,
                     std::string_view alternateNegative) const {
  const bool up = Key(positive).held || Key(alternatePositive).held;
  const bool down = Key(negative).held || Key(alternateNegative).held;
  // Opposite keys cancel out: 1 - 1 gives 0.
  return static_cast<float>(up) - static_cast<float>(down);
}

float Input::Axis(std::string_view name) const {
  if (name == "Mouse X") return frame_.delta.x * mouseSensitivity_;
  if (name == "Mouse Y") return frame_.delta.y * mouseSensitivity_;
  if (name == "Horizontal") return KeyAxis("d", "right", "a", "left");
  if (name == "Vertical") return KeyAxis("w", "up", "s", "down");
  // The insertion succeeds only once per name, so a bad name read every frame is logged once.
  if (reportedAxes_.emplace(name).second) {
    log::Error("unknown input axis \"" + std::string(name) +
               "\" reads 0 (axes: Mouse X, Mouse Y, Horizontal, Vertical)");
  }
  return 0;
}

void Input::SetMouseSensitivity(float sensitivity) {
  if (!check::Require(std::isfinite(sensitivity), "mouse sensitivity", sensitivity, "finite")) return;
  mouseSensitivity_ = sensitivity;
}

void Input::BeginFrame(World&) {
  frame_ = pending_;
  // Movement starts again from zero each frame, while the position is kept.
  pending_.delta = {};
  pending_.drag = {};
  pointerButton_.RollOver();
  for (auto key = keys_.begin(); key != keys_.end();) {
    key->second.RollOver();
    // A released key stays for the frame that reports its release and is erased at the next
    // roll-over.
    key = key->second.idle() ? keys_.erase(key) : std::next(key);
  }
}

}  // namespace engine
