#pragma once

#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/input/ButtonEdges.h"
#include "engine/input/ButtonState.h"

namespace engine {

// An on-screen button of the touch controls ("Fire", "Zoom", "Block", or any name a scene gives
// it), on a widget object. The SDL layer's hit test and scripts press and release it, by
// TouchControls::Press(name) or directly; like a key, what arrives between frames becomes the
// next frame's state, and each edge lasts that one frame. While it is active and enabled it can
// be found by name through TouchControls; when it stops being so it lets go at once.
//
// Copying it (instantiating a template) copies the name, never a press in progress.
class TouchButton : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  TouchButton() = default;
  explicit TouchButton(std::string buttonName) : buttonName_(std::move(buttonName)) {}
  TouchButton(const TouchButton& other) : Behaviour(other), buttonName_(other.buttonName_) {}

  const std::string& buttonName() const { return buttonName_; }
  void SetButtonName(std::string buttonName) { buttonName_ = std::move(buttonName); }

  // Ignored while the button is not active and enabled: the finger is on a hidden control.
  void Press();
  void Release();

  ButtonState state() const { return edges_.frame(); }
  bool held() const { return state().held; }
  bool pressedThisFrame() const { return state().pressedThisFrame; }
  bool releasedThisFrame() const { return state().releasedThisFrame; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class TouchControls;
  void RollOver() { edges_.RollOver(); }

  std::string buttonName_;
  ButtonEdges edges_;
};

}  // namespace engine
