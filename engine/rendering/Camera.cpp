/*
 * Checks and stores a camera's settings, and reports the camera to the world's Cameras subsystem
 * as it is enabled and disabled. A refused setting leaves the previous value in place, so the near
 * plane stays positive and in front of a finite far plane.
 */
#include "engine/rendering/Camera.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"
#include "engine/rendering/Cameras.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

// Each field name is tied to a setter rather than to the member, so values given by name pass the
// same checks.
void Camera::Describe(ComponentType::Builder& type) {
  type.Field<&Camera::SetFieldOfView>("fieldOfView")
      .Field<&Camera::SetNearClipPlane>("nearClipPlane")
      .Field<&Camera::SetFarClipPlane>("farClipPlane")
      .Field<&Camera::SetBackgroundColor>("backgroundColor")
      .Field<&Camera::SetTakeOver>("takeOver")
      .Field<&Camera::SetEnabled>("enabled");
}

void Camera::SetFieldOfView(float degrees) {
  // Written as a negated range test so that NaN, which fails every comparison, is refused as well.
  if (!(degrees > 0 && degrees < 180)) {
    log::Error(ComponentLabel(*this) + ": field of view " + std::to_string(degrees) +
               " refused: it must lie between 0 and 180 degrees");
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::SetNearClipPlane(float distance) {
  // The test uses the current far plane, so order matters when both change: from the defaults 0.3
  // and 1000, a near plane of 1500 is refused unless the far plane is raised first.
  if (!(distance > 0 && distance < farClipPlane_)) {
    check::Refuse(ComponentLabel(*this) + ": near clip plane", distance,
                  "positive and nearer than the far plane (" + std::to_string(farClipPlane_) + ")");
    return;
  }
  nearClipPlane_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
  // Infinity would pass the first comparison, hence the separate finite test.
  if (!(distance > nearClipPlane_ && std::isfinite(distance))) {
    check::Refuse(ComponentLabel(*this) + ": far clip plane", distance,
                  "finite and farther than the near plane (" + std::to_string(nearClipPlane_) + ")");
    return;
  }
  farClipPlane_ = distance;
}

void Camera::OnEnable() {
  if (World* owner = world()) owner->Subsystem<Cameras>().Enabled(*this);
}

void Camera::OnDisable() {
  if (World* owner = world()) owner->Subsystem<Cameras>().Disabled(*this);
}

}  // namespace engine
