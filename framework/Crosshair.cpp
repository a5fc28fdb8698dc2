#include "framework/Crosshair.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Cameras.h"
#include "framework/PlayerInput.h"

namespace framework {
namespace {

constexpr float kCentre = 0.5f;

}  // namespace

void Crosshair::Describe(engine::ComponentType::Builder& type) {
  type.Field<&Crosshair::image_>("image")  // the Image on this object when absent
      .Field<&Crosshair::input_>("input")
      .Field<&Crosshair::camera_>("camera")  // the active camera when absent
      .Field<&Crosshair::SetColor>("color")
      .Field<&Crosshair::aspect>("aspect").Above(0, "finite and above 0")  // the screen's width over its height
      .Field<&Crosshair::SetEnabled>("enabled");
}

void Crosshair::SetInput(engine::Handle<PlayerInput> input) { input_ = input; }

void Crosshair::SetColor(engine::Color color) {
  color_ = color;
  if (engine::Image* image = image_.get()) image->SetColor(color);
}

void Crosshair::Awake() {
  if (!image_) image_ = gameObject().GetComponent<engine::Image>();
  if (!image_) engine::log::Error("Crosshair on " + gameObject().name() + " has no Image to draw");
  // One that starts disabled gets no OnDisable, yet must not show.
  ShowImage(enabled());
}

void Crosshair::OnEnable() { ShowImage(true); }

void Crosshair::OnDisable() { ShowImage(false); }

void Crosshair::ShowImage(bool show) {
  if (engine::Image* image = image_.get()) image->SetEnabled(show);
}

engine::Camera* Crosshair::ViewingCamera() const {
  if (engine::Camera* camera = camera_.get()) return camera;
  return world()->Subsystem<engine::Cameras>().Active();
}

void Crosshair::OnInterfacePass() {
  const PlayerInput* input = input_.get();
  const engine::Camera* camera = ViewingCamera();
  if (input && camera) {
    const engine::Transform& view = camera->transform();
    const engine::Vector3 local = view.rotation().Inverse() * (input->aimPoint() - view.position());
    // A point behind the camera has no place on the screen; the mark keeps its last one.
    if (local.z > 0) {
      const float halfHeight = std::tan(camera->fieldOfView() * std::numbers::pi_v<float> / 360.0f) * local.z;
      Place({kCentre + kCentre * local.x / (halfHeight * aspect), kCentre + kCentre * local.y / halfHeight});
    }
  }
  SetColor(color_);
  OnCrosshairPlaced();
}

void Crosshair::Place(engine::Vector2 point) {
  screenPoint_ = point;
  engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->SetAnchorMin(point);
  rect->SetAnchorMax(point);
  rect->SetAnchoredPosition({0, 0});
}

}  // namespace framework
