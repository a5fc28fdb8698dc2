/*
 * Turns the pointer's button into press, drag and release messages for scene objects. BeginFrame
 * reads the button from Input and casts a ray on a press alone; the object hit stays in pressed_,
 * and later frames address it without another cast.
 */
#include "engine/rendering/ObjectPresses.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rendering/CameraRay.h"
#include "engine/rendering/Cameras.h"
#include "engine/rendering/Screen.h"

namespace engine {

ObjectPresses::ObjectPresses(World& world) {
  // Input turns what arrived into this frame's state in its own BeginFrame, which must run first.
  world.Subsystem<Input>();
  world.AddSystem(*this);
}

void ObjectPresses::BeginFrame(World& world) {
  const ButtonState button = world.Subsystem<Input>().pointerButton();
  // Release comes before press, so that when both fall in one frame the old object hears its
  // release before pressed_ is replaced.
  if (button.releasedThisFrame && pressed_) {
    pressed_->SendMessage(kReleasedMessage, {}, SendOptions::DontRequireReceiver);
    pressed_ = nullptr;
  }
  if (button.pressedThisFrame) {
    pressed_ = ObjectUnderPointer(world);
    if (pressed_) pressed_->SendMessage(kPressedMessage, {}, SendOptions::DontRequireReceiver);
    // Keeps the drag message off the frame of the press, where the button may count as held too.
    return;
  }
  if (button.held && pressed_) pressed_->SendMessage(kDraggedMessage, {}, SendOptions::DontRequireReceiver);
}

GameObject* ObjectPresses::ObjectUnderPointer(World& world) const {
  const Camera* camera = world.Subsystem<Cameras>().Active();
  if (!camera) return nullptr;
  const Input& input = world.Subsystem<Input>();
  const Ray ray = ScreenPointToRay(*camera, input.pointerPosition(), world.Subsystem<Screen>().size());
  const auto hit = world.Subsystem<PhysicsWorld>().Raycast(ray.origin, ray.direction, kReach, LayerMask::All(),
                                                           QueryTriggers::Ignore);
  return hit ? hit->gameObject : nullptr;
}

}  // namespace engine
