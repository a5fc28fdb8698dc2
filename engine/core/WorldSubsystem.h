#pragma once

namespace engine {

// Per-world state of an engine subsystem that the world itself does not know (physics, input,
// tweens). A subsystem is made by World::Subsystem<T>() on first use, from the world, and lives
// until the world has destroyed all its objects. To take part in the frame it registers itself as
// a FrameSystem.
class WorldSubsystem {
 public:
  virtual ~WorldSubsystem() = default;
};

}  // namespace engine
