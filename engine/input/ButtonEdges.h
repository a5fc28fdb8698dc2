#pragma once

#include "engine/input/ButtonState.h"

namespace engine {

// Turns the downs and ups of one button, which arrive between frames, into the state each frame
// reads. Events collect in a pending state; RollOver at the start of a frame makes them that
// frame's state, so an edge is seen by exactly one frame whatever the order of the frame's readers.
class ButtonEdges {
 public:
  void Down() {
    if (pending_.held) return;  // a key's auto-repeat is not a new press
    pending_.held = true;
    pending_.pressedThisFrame = true;
  }
  void Up() {
    if (!pending_.held) return;
    pending_.held = false;
    pending_.releasedThisFrame = true;
  }
  void RollOver() {
    frame_ = pending_;
    pending_.pressedThisFrame = false;
    pending_.releasedThisFrame = false;
  }
  // Forgets everything at once, for a button that goes away while it is held.
  void Clear() { pending_ = frame_ = {}; }

  const ButtonState& frame() const { return frame_; }
  // Held after the events so far, which the current frame does not see yet.
  bool heldNow() const { return pending_.held; }
  // Nothing held and nothing left to report: the button's entry can go.
  bool idle() const { return pending_ == ButtonState{} && frame_ == ButtonState{}; }

 private:
  ButtonState pending_;
  ButtonState frame_;
};

}  // namespace engine
