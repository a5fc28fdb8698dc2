#pragma once

#include <vector>

#include "sdl/gl/GlyphAtlas.h"

namespace sdl {

enum class TextAlign { Left, Center };

// One glyph placed in a text block: its box in pixels from the block's top-left corner (y down)
// and its box in the atlas (0..1).
struct TextQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextBlock {
  std::vector<TextQuad> quads;
  // The widest line and the height from the first line's top to the last line's bottom.
  float width = 0;
  float height = 0;
  int lines = 0;
};

// Lays out `text` at `pixelSize` from `atlas` (scaled when the atlas was baked at another size).
// Lines break at "\n" and, when boxWidth is positive, at the last space that keeps a line within
// boxWidth (a word longer than the box breaks between glyphs). Each line starts at x 0 (Left) or
// is centred in boxWidth (Center). At the atlas's own size glyphs sit on whole pixels, so they stay
// sharp.
TextBlock LayOutText(const std::vector<char32_t>& text, const GlyphAtlas& atlas, float pixelSize, float boxWidth,
                     TextAlign align);

}  // namespace sdl
