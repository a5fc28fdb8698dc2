/*
 * Turns a model by multiplying small rotations onto its local rotation. `Update` supplies the
 * steady spin, `OnMouseDrag` the turn by the pointer, and `ResetRotation` a tween back to the rest
 * pose. They share `isResetting`, which a drag sets and which `OnDragEnd` or `ResetComplete`
 * clears; while it is set, `Update` leaves the model alone.
 */
#include "game/menu/RotateObject.h"

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/ObjectPresses.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/tweens/Tweens.h"

namespace game {
namespace {

const engine::Vector3 kRestPose{-90, 0, 0};
const engine::Vector3 kDown{0, -1, 0};

}  // namespace

void RotateObject::Describe(engine::ComponentType::Builder& type) {
  type.Field<&RotateObject::rotateSpeed>("rotateSpeed")
      .Field<&RotateObject::DoRotate>("DoRotate")
      .Field<&RotateObject::rotationSpeed>("rotationSpeed")
      .Finite()
      .Operation<&RotateObject::OnMouseDrag>(engine::ObjectPresses::kDraggedMessage)
      .Operation<&RotateObject::OnDragEnd>(engine::ObjectPresses::kReleasedMessage)
      .Operation<&RotateObject::OnDragEnd>("OnDragEnd")
      .Operation<&RotateObject::ResetRotation>("ResetRotation")
      .Operation<&RotateObject::ResetComplete>("ResetComplete");
}

void RotateObject::Awake() { world()->Subsystem<engine::ObjectPresses>(); }

void RotateObject::Update() {
  if (isResetting || !DoRotate) return;
  engine::Transform& turned = transform();
  // Scaling by the frame's time keeps the speed independent of the frame rate: 10 degrees per
  // second over a 0.02 second frame turns 0.2 degrees.
  turned.SetLocalRotation(turned.localRotation() * engine::Quaternion::Euler(rotateSpeed * static_cast<float>(time().deltaTime)));
}

void RotateObject::OnMouseDrag() {
  if (!DoRotate) return;
  const float pointerX = world()->Subsystem<engine::Input>().Axis("Mouse X");
  engine::Transform& turned = transform();
  // The axis points down, so a positive pointer movement turns the model the negative way about
  // its local y axis; 10 units at 0.2 give 2 degrees.
  turned.SetLocalRotation(turned.localRotation() * engine::Quaternion::AngleAxis(pointerX * rotationSpeed, kDown));
  isResetting = true;
}

void RotateObject::OnDragEnd() { isResetting = false; }

void RotateObject::ResetRotation() {
  const engine::Handle<RotateObject> self(this);
  world()->Subsystem<engine::Tweens>().Rotate(transform(), engine::Quaternion::Euler(kRestPose), kResetSeconds,
                                              {.onComplete = [self] {
                                                // The tween may finish after this component is gone,
                                                // so the callback holds a handle and tests it rather
                                                // than using a raw `this`.
                                                if (self) self->ResetComplete();
                                              }});
}

void RotateObject::ResetComplete() { isResetting = false; }

}  // namespace game
