/*
 * Checks sprites on entry and looks them up by name, so a sprite that Find returns has a name and
 * a finite, non-negative size.
 */
#include "engine/ui/SpriteCatalog.h"

#include <cmath>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

bool SpriteCatalog::Add(std::string name, Vector2 nativeSize) {
  if (name.empty()) {
    log::Error("sprite without a name not added");
    return false;
  }
  if (!(std::isfinite(nativeSize.x) && std::isfinite(nativeSize.y) && nativeSize.x >= 0 && nativeSize.y >= 0)) {
    log::Error("sprite \"" + name + "\" not added: its size must be finite and not negative");
    return false;
  }
  if (sprites_.contains(name)) {
    log::Error("sprite \"" + name + "\" not added: the name is taken");
    return false;
  }
  // Copies the name into the sprite before the next line moves it into the map key.
  Sprite sprite{name, nativeSize};
  sprites_.emplace(std::move(name), std::move(sprite));
  return true;
}

const Sprite* SpriteCatalog::Find(std::string_view name) const {
  const auto found = sprites_.find(name);
  // The pointer stays valid across later Add calls, because std::map does not move its elements.
  return found == sprites_.end() ? nullptr : &found->second;
}

}  // namespace engine
