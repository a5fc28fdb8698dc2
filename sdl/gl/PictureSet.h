#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "sdl/gl/PictureDescription.h"

namespace engine {
class SpriteCatalog;
}

namespace sdl {

// The described pictures of a content folder (pictures/NAME.json), by name. The renderer makes a
// texture of each at start; sprites and shape textures name them.
class PictureSet {
 public:
  // Every description in `folder`, in name order. A file that cannot be read or is not a
  // description is left out with one log line naming it and the fault; a missing folder gives an
  // empty set and one log line.
  static PictureSet Load(const std::filesystem::path& folder);

  void Add(PictureDescription picture);
  const std::vector<PictureDescription>& pictures() const { return pictures_; }
  const PictureDescription* Find(std::string_view name) const;

  // Adds each picture that `catalog` lacks as a sprite of the picture's size, so that scenes can
  // name pictures the catalogue file does not list. Returns how many were added.
  int AddSprites(engine::SpriteCatalog& catalog) const;

 private:
  std::vector<PictureDescription> pictures_;
};

}  // namespace sdl
