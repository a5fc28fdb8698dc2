#pragma once

#include <string_view>

#include "engine/core/FrameSystem.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {

class World;

// Presses on scene objects (world.Subsystem<ObjectPresses>()): on the frame the pointer's button
// goes down, a ray from the drawing camera (Cameras::Active) through the pointer's screen point
// (on the world's Screen) finds the nearest collider, triggers left out, and its object is sent
// kPressedMessage; nobody needs to answer it. Without a drawing camera nothing is pressed.
// A component that answers presses makes the subsystem when it wakes, so that it takes part in
// the frames from then on.
class ObjectPresses final : public WorldSubsystem, public FrameSystem {
 public:
  static constexpr std::string_view kPressedMessage = "OnMouseDown";
  // How far from the camera an object can be pressed.
  static constexpr float kReach = 1000;

  explicit ObjectPresses(World& world);

  void BeginFrame(World& world) override;
};

}  // namespace engine
