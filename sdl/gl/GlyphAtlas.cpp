/*
 * Looks up glyphs, returning references that must not outlive the atlas.
 */
#include "sdl/gl/GlyphAtlas.h"

namespace sdl {

const Glyph& GlyphAtlas::Find(char32_t point) const {
  const auto found = glyphs_.find(point);
  return found == glyphs_.end() ? missing_ : found->second;
}

}  // namespace sdl
