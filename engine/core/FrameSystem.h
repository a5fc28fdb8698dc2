#pragma once

namespace engine {

class World;

// A part of the frame that is not a component: input, physics, drawing. The world calls each
// registered system at its place in the frame.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // At the start of every frame, once the clock has advanced and before physics and Update: where
  // what arrived since the last frame (input, scene loads, SDK answers) becomes this frame's.
  virtual void BeginFrame(World&) {}
  virtual void FixedStep(World&, float /*seconds*/) {}
  virtual void Render(World&) {}
};

}  // namespace engine
