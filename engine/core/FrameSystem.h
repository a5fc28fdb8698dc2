#pragma once

namespace engine {

class World;

// A part of the frame that is not a component: input, physics, drawing. The world calls each
// registered system at its place in the frame.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void ReadInput(World&) {}
  virtual void FixedStep(World&, float /*seconds*/) {}
  virtual void Render(World&) {}
};

}  // namespace engine
