#include "framework/TaggedObjects.h"

#include "engine/core/World.h"

namespace framework {

const std::vector<engine::Handle<engine::GameObject>>& TaggedObjects::Find(std::string_view tag) {
  const std::int64_t frame = world_.time().frameCount;
  Look* look = nullptr;
  for (Look& known : looks_) {
    if (known.tag == tag) look = &known;
  }
  if (!look) {
    looks_.push_back({std::string(tag), frame - 1, {}});
    look = &looks_.back();
  }
  if (look->frame != frame) {
    world_.FindGameObjectsWithTag(tag, found_);
    look->objects.assign(found_.begin(), found_.end());
    look->frame = frame;
  }
  return look->objects;
}

}  // namespace framework
