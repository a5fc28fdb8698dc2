#pragma once

#include <string_view>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {

class World;

// Presses on scene objects (world.Subsystem<ObjectPresses>()): on the frame the pointer's button
// goes down, a ray from the drawing camera (Cameras::Active) through the pointer's screen point
// (on the world's Screen) finds the nearest collider, triggers left out, and its object is sent
// kPressedMessage; nobody needs to answer it. Without a drawing camera nothing is pressed.
// The pressed object then hears kDraggedMessage on every later frame the button stays held,
// wherever the pointer goes (so a drag that leaves the object keeps turning it), and
// kReleasedMessage on the frame the button comes up. An object that goes inactive or is
// destroyed during the drag hears nothing more from it.
// A component that answers presses makes the subsystem when it wakes, so that it takes part in
// the frames from then on.
class ObjectPresses final : public WorldSubsystem, public FrameSystem {
 public:
  static constexpr std::string_view kPressedMessage = "OnMouseDown";
  static constexpr std::string_view kDraggedMessage = "OnMouseDrag";
  static constexpr std::string_view kReleasedMessage = "OnMouseUp";
  // How far from the camera an object can be pressed.
  static constexpr float kReach = 1000;

  explicit ObjectPresses(World& world);

  void BeginFrame(World& world) override;

 private:
  // The nearest collider's object under the pointer, or null.
  GameObject* ObjectUnderPointer(World& world) const;

  Handle<GameObject> pressed_;
};

}  // namespace engine
