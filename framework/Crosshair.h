#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace framework {

class PlayerInput;

// The aim's mark on the screen: an Image widget that every interface pass places at the screen
// point of the PlayerInput's aim point, as the camera sees it, and tints with `color` (whose alpha
// is its transparency). The widget's anchors carry the point, so it belongs directly under a
// canvas that covers the screen. Disabled, the crosshair hides its image; enabled, it shows it.
class Crosshair : public engine::Behaviour {
 public:
  static constexpr float kDefaultAspect = 16.0f / 9.0f;

  static void Describe(engine::ComponentType::Builder& type);

  float aspect = kDefaultAspect;

  engine::Image* image() const { return image_.get(); }
  PlayerInput* input() const { return input_.get(); }
  void SetInput(engine::Handle<PlayerInput> input);
  void SetCamera(engine::Handle<engine::Camera> camera) { camera_ = camera; }
  engine::Color color() const { return color_; }
  // Tints the image at once; callable in every pass (the hook after placing may change it).
  void SetColor(engine::Color color);
  // Where the crosshair was last placed: 0..1 across and up the screen.
  engine::Vector2 screenPoint() const { return screenPoint_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnInterfacePass() override;

 protected:
  // In each interface pass, after the crosshair has placed and tinted itself.
  virtual void OnCrosshairPlaced() {}
  // The camera whose view the crosshair is placed in: the one set, else the active one.
  engine::Camera* ViewingCamera() const;

 private:
  void Place(engine::Vector2 point);
  void ShowImage(bool show);

  engine::Handle<engine::Image> image_;
  engine::Handle<PlayerInput> input_;
  engine::Handle<engine::Camera> camera_;
  engine::Color color_ = engine::Color::White();
  engine::Vector2 screenPoint_{0.5f, 0.5f};
};

}  // namespace framework
