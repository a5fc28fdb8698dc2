/*
 * Sums the drags that arrive while the zone is active and enabled until TouchControls rolls them
 * over; disabling the zone drops both sums and takes it off the list.
 */
#include "engine/input/TouchLookZone.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/ValueCheck.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void TouchLookZone::Describe(ComponentType::Builder& type) { type.Field<&TouchLookZone::smoothing>("smoothing"); }

void TouchLookZone::Drag(Vector2 delta) {
  // Drags are added up until the rollover, so one NaN let in would spoil the whole frame's sum.
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
    check::Refuse(ComponentLabel(*this) + ": drag", {delta.x, delta.y}, "finite");
    return;
  }
  if (isActiveAndEnabled()) pendingDrag_ += delta;
}

void TouchLookZone::OnEnable() {
  if (World* owner = world()) owner->Subsystem<TouchControls>().Register(*this);
}

void TouchLookZone::OnDisable() {
  pendingDrag_ = frameDrag_ = {};
  if (World* owner = world()) owner->Subsystem<TouchControls>().Unregister(*this);
}

}  // namespace engine
