#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {

class Camera;
class World;

// The active, enabled cameras of one world, in the order they were last enabled, and the one of
// them that draws.
class Cameras final : public WorldSubsystem {
 public:
  explicit Cameras(World&) {}

  // The most recently enabled camera marked takeOver; else the earliest enabled camera on an
  // object tagged "MainCamera"; else null (the frame shows only its background and widgets).
  Camera* Active() const;

 private:
  friend class Camera;
  void Enabled(Camera& camera);
  void Disabled(Camera& camera);

  std::vector<Handle<Camera>> enabled_;
};

}  // namespace engine
