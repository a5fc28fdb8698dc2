#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"

namespace engine {

// The sprites the game knows, by name: filled by whoever loads the content, read by the scene
// loader and by code that swaps pictures.
class SpriteCatalog {
 public:
  // Refused, with a log line, for an empty name, a name already present, or a size that is
  // negative or not finite.
  bool Add(std::string name, Vector2 nativeSize);
  // Null when no sprite has that name.
  const Sprite* Find(std::string_view name) const;
  std::size_t size() const { return sprites_.size(); }

 private:
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
