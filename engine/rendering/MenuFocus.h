#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/CanvasLayout.h"

namespace engine {

class World;

// The button or toggle a gamepad's menu navigation rests on, so that a pad without a pointer can
// reach every button on screen. The window draws a frame round it.
//
// Only widgets the player could click are candidates: an active, enabled, interactable Button or
// Toggle, laid out with a size, whose centre no later-drawn picture other than its own covers
// (a panel opened over the HUD hides the HUD's buttons from the navigation, as from the eye).
class MenuFocus final : public WorldSubsystem {
 public:
  explicit MenuFocus(World& /*world*/) {}

  // Null without a focus, or once its widget was destroyed, hidden or made not interactable.
  GameObject* focused() const;
  // Moves the focus to the candidate nearest in `direction` (mostly along it, not too far aside);
  // it stays where it is when none lies that way. Without a focus, or with one that is no
  // candidate any more, it goes to the topmost candidate (the leftmost of those as high) instead.
  void Move(Vector2 direction, const CanvasLayout& layout);
  // Presses the focused widget as a click would; false when there is no focus.
  bool Confirm();
  void Clear() { focused_ = nullptr; }

  // The candidates of `layout`, in drawing order.
  static std::vector<const CanvasLayout::Widget*> Candidates(const CanvasLayout& layout);

 private:
  Handle<GameObject> focused_;
};

}  // namespace engine
