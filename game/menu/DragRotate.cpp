/*
 * Converts pointer positions into angles around the object's projected screen position and turns
 * drags into a rotation. The press handler stores a base angle that every later drag subtracts, so
 * a press has to come before its drags. Both handlers leave the state untouched when no angle can
 * be measured.
 */
#include "game/menu/DragRotate.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/rendering/CameraRay.h"
#include "engine/rendering/ObjectPresses.h"
#include "engine/rendering/Screen.h"
#include "engine/scenes/FieldWriters.h"

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

float Degrees(float y, float x) { return std::atan2(y, x) * kDegreesPerRadian; }

}  // namespace

void DragRotate::Describe(engine::ComponentType::Builder& type) {
  type.Field<&DragRotate::cam>("cam")
      .Operation<&DragRotate::OnMouseDown>(engine::ObjectPresses::kPressedMessage)
      .Operation<&DragRotate::OnMouseDrag>(engine::ObjectPresses::kDraggedMessage);
}

void DragRotate::Awake() { world()->Subsystem<engine::ObjectPresses>(); }

void DragRotate::OnMouseDown() {
  float pointer = 0;
  if (!PointerAngle(pointer)) return;
  const engine::Vector3 right = transform().right();
  baseAngle = pointer - Degrees(right.y, right.x);
}

void DragRotate::OnMouseDrag() {
  float pointer = 0;
  if (!PointerAngle(pointer)) return;
  // The whole rotation is replaced, not added to, so any tilt about another axis is dropped. With
  // a base of 30 and a pointer at 75 degrees, the result is -45 degrees about up.
  transform().SetRotation(engine::Quaternion::AngleAxis(-(pointer - baseAngle), engine::Vector3::Up()));
}

bool DragRotate::PointerAngle(float& degrees) const {
  if (!cam) {
    engine::log::Error("DragRotate on \"" + gameObject().name() + "\": no camera (cam) to find it on the screen");
    return false;
  }
  const engine::Vector3 place =
      engine::WorldToScreenPoint(*cam, transform().position(), world()->Subsystem<engine::Screen>().size());
  if (place.z <= 0) {
    engine::log::Error("DragRotate on \"" + gameObject().name() + "\": it is not in front of its camera");
    return false;
  }
  const engine::Vector2 pointer = world()->Subsystem<engine::Input>().pointerPosition();
  // Both differences run from the object to the pointer: 10 right and 10 up gives 45 degrees.
  degrees = Degrees(pointer.y - place.y, pointer.x - place.x);
  return true;
}

}  // namespace game
