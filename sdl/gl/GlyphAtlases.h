#pragma once

#include <map>
#include <memory>

#include "sdl/gl/Font.h"
#include "sdl/gl/GlyphAtlas.h"

namespace sdl {

// The atlases of one font, baked on first use at a fixed ladder of sizes. Text of any size is
// drawn from the smallest baked size at or above it, scaled down by less than one step, so that a
// text whose size changes every frame (a scale tween) bakes no atlas per frame.
class GlyphAtlases {
 public:
  explicit GlyphAtlases(const Font& font) : font_(font) {}

  // The baked size that text of `pixelSize` is drawn from.
  static int BakedSizeFor(float pixelSize);
  // Null only when the font cannot be baked at that size (logged once per size).
  const GlyphAtlas* ForSize(float pixelSize);

 private:
  const Font& font_;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace sdl
