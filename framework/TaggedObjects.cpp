/*
 * Serves each tag's list from memory and refills it from the world on the first request of a
 * frame, so later requests in that frame cost only a search of the known tags.
 */
#include "framework/TaggedObjects.h"

#include <algorithm>

#include "engine/core/World.h"

namespace framework {

const std::vector<engine::Handle<engine::GameObject>>& TaggedObjects::Find(std::string_view tag) {
  const std::int64_t frame = world_.time().frameCount;
  auto known = std::find_if(looks_.begin(), looks_.end(), [&](const Look& look) { return look.tag == tag; });
  // Stamped one frame back, so that a new tag fails the check below and is looked up at once.
  if (known == looks_.end()) known = looks_.insert(looks_.end(), Look{std::string(tag), frame - 1, {}});
  Look* look = &*known;
  if (look->frame != frame) {
    world_.FindGameObjectsWithTag(tag, found_);
    look->objects.assign(found_.begin(), found_.end());
    look->frame = frame;
  }
  return look->objects;
}

}  // namespace framework
