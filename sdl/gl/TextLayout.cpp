/*
 * Places text as textured quads in two steps: BreakLines splits it into ranges with their widths,
 * then LayOutText walks each range with a pen and emits a quad per visible glyph. Both scale the
 * atlas's measures to the wanted pixel size, so widths and positions agree.
 */
#include "sdl/gl/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sdl {
namespace {

// The range is half-open: `end` is the newline or space that was dropped, or the next line's first
// character.
struct Line {
  std::size_t begin, end;
  float width;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::vector<Line> BreakLines(const std::vector<char32_t>& text, const GlyphAtlas& atlas, float scale, float boxWidth) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  float width = 0;
  std::size_t lastSpace = kNone;
  float widthBeforeSpace = 0, widthAfterSpace = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t point = text[i];
    if (point == U'\n') {
      lines.push_back({begin, i, width});
      begin = i + 1;
      width = 0;
      lastSpace = kNone;
      continue;
    }
    const float advance = atlas.Find(point).advance * scale;
    // `i > begin` puts at least one character on each line, however narrow the box. Spaces may
    // overhang instead of wrapping.
    if (boxWidth > 0 && point != U' ' && i > begin && width + advance > boxWidth) {
      if (lastSpace != kNone) {
        lines.push_back({begin, lastSpace, widthBeforeSpace});
        begin = lastSpace + 1;
        // What remains is the width of the word carried over. With advances of 10 and a box of 50,
        // "abc def" overflows at "e": the line "abc" is 30 wide, and 50 - 40 = 10 is left for "d".
        width -= widthAfterSpace;
      } else {
        lines.push_back({begin, i, width});
        begin = i;
        width = 0;
      }
      lastSpace = kNone;
    }
    if (point == U' ') {
      lastSpace = i;
      widthBeforeSpace = width;
      widthAfterSpace = width + advance;
    }
    width += advance;
  }
  // Runs for empty text too, so there is always a line and `lines.size() - 1` cannot wrap around.
  lines.push_back({begin, text.size(), width});
  return lines;
}

}  // namespace

TextBlock LayOutText(const std::vector<char32_t>& text, const GlyphAtlas& atlas, float pixelSize, float boxWidth,
                     TextAlign align) {
  TextBlock block;
  if (atlas.pixelSize() <= 0 || pixelSize <= 0) return block;
  const float scale = pixelSize / static_cast<float>(atlas.pixelSize());
  const bool exactSize = scale == 1.0f;
  // At the atlas's own size, whole-pixel positions let glyphs be copied without blurring.
  const auto snap = [&](float value) { return exactSize ? std::round(value) : value; };
  const float atlasWidth = static_cast<float>(atlas.width());
  const float atlasHeight = static_cast<float>(atlas.height());
  const float lineHeight = atlas.lineHeight() * scale;

  const std::vector<Line> lines = BreakLines(text, atlas, scale, boxWidth);
  block.lines = static_cast<int>(lines.size());
  block.height = static_cast<float>(lines.size() - 1) * lineHeight + (atlas.ascent() + atlas.descent()) * scale;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const Line& line = lines[index];
    block.width = std::max(block.width, line.width);
    float pen = align == TextAlign::Center ? (boxWidth - line.width) / 2 : 0;
    const float baseline = snap(atlas.ascent() * scale + static_cast<float>(index) * lineHeight);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Glyph& glyph = atlas.Find(text[i]);
      if (glyph.x1 > glyph.x0 && glyph.y1 > glyph.y0) {
        // Only the quad is snapped; the pen keeps its fraction, so rounding does not add up along
        // the line.
        const float x0 = snap(pen + glyph.left * scale);
        const float y0 = baseline + glyph.top * scale;
        block.quads.push_back({x0, y0, x0 + (glyph.right - glyph.left) * scale, y0 + (glyph.bottom - glyph.top) * scale,
                               static_cast<float>(glyph.x0) / atlasWidth, static_cast<float>(glyph.y0) / atlasHeight,
                               static_cast<float>(glyph.x1) / atlasWidth, static_cast<float>(glyph.y1) / atlasHeight});
      }
      pen += glyph.advance * scale;
    }
  }
  return block;
}

}  // namespace sdl
