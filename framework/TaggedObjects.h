#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {
class World;
}

namespace framework {

// The active objects of a tag, looked up at most once a frame per tag
// (world.Subsystem<TaggedObjects>()). Brains refresh their threats and allies from their tags, all
// of them in the same frames; a walk over the whole world for each would make such a frame cost
// the square of the characters. An object made active later in the frame than the first look is
// found at the next frame's.
class TaggedObjects final : public engine::WorldSubsystem {
 public:
  explicit TaggedObjects(engine::World& world) : world_(world) {}

  // Handles, so that an object destroyed after the look reads null. Valid until the next Find.
  const std::vector<engine::Handle<engine::GameObject>>& Find(std::string_view tag);

 private:
  struct Look {
    std::string tag;
    std::int64_t frame;
    std::vector<engine::Handle<engine::GameObject>> objects;
  };

  engine::World& world_;
  // A world's brains ask for a few tags only.
  std::vector<Look> looks_;
  // Kept between looks so that a look allocates nothing once it has grown.
  std::vector<engine::GameObject*> found_;
};

}  // namespace framework
