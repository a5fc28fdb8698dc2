/*
 * Reads a TrueType file and packs its glyphs into a single-channel atlas with stb_truetype. Load
 * checks the file once, so BakeAtlas can rely on a usable face and be called for many sizes. A
 * bake tries ever larger square sheets until three ranges of code points fit, then stores the line
 * metrics and the place of each glyph.
 */
#include "sdl/gl/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"

namespace sdl {
namespace {

// Beyond Latin-1: dashes, quotes, bullet, ellipsis, euro, arrows, check and cross marks, the
// replacement character.
constexpr std::array<int, 19> kExtraPoints{0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                           0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2713,
                                           0x2715, 0x2605, 0x25B6, 0x00D7, 0xFFFD};
// Code points 32 to 126, so the control code 127 is left out.
constexpr int kFirstAscii = 32, kAsciiCount = 95;
constexpr int kFirstLatin1 = 160, kLatin1Count = 96;
constexpr int kPadding = 1;
constexpr int kMaxAtlasSide = 4096;

}  // namespace

std::filesystem::path DefaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// The info points into the data, so the two live together on the heap and the bytes must not
// change after stbtt_InitFont.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
  auto face = std::make_unique<Face>();
  std::ifstream in(file, std::ios::binary);
  // A file that does not open yields no bytes, so the check below covers both missing and empty
  // files.
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (face->data.empty()) {
    engine::log::Error("font " + file.string() + " could not be read");
    return nullptr;
  }
  // Index 0 takes the first font of a collection; a negative offset means the data is no font.
  const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    engine::log::Error("font " + file.string() + " is not a TrueType font");
    return nullptr;
  }
  // The constructor is private, out of reach of make_unique.
  return std::unique_ptr<Font>(new Font(std::move(face)));
}

std::optional<GlyphAtlas> Font::BakeAtlas(int pixelSize) const {
  if (pixelSize < 1 || pixelSize > kMaxAtlasPixelSize) return std::nullopt;
  const auto size = static_cast<float>(pixelSize);
  std::array<stbtt_packedchar, kAsciiCount> ascii{};
  std::array<stbtt_packedchar, kLatin1Count> latin1{};
  std::array<stbtt_packedchar, kExtraPoints.size()> extra{};
  // The pack range takes a pointer to non-const ints, hence a copy of the constant table.
  std::array<int, kExtraPoints.size()> extraPoints = kExtraPoints;
  std::array<stbtt_pack_range, 3> ranges{};
  ranges[0] = {size, kFirstAscii, nullptr, kAsciiCount, ascii.data(), 0, 0};
  ranges[1] = {size, kFirstLatin1, nullptr, kLatin1Count, latin1.data(), 0, 0};
  ranges[2] = {size, 0, extraPoints.data(), static_cast<int>(extraPoints.size()), extra.data(), 0, 0};
  // The macro marks the size as an em size; a plain positive value would mean the height from
  // ascent to descent. The line metrics below use the matching em scale.
  for (stbtt_pack_range& range : ranges) range.font_size = STBTT_POINT_SIZE(size);

  GlyphAtlas atlas;
  // Start at the side the glyphs need when packed perfectly and grow until they all fit.
  int side = 64;
  while (side * side < pixelSize * pixelSize * 240 && side < kMaxAtlasSide) side *= 2;
  // At 32 pixels the estimate is 32 * 32 * 240 = 245760, so the first try is 512 a side, with
  // 262144 pixels.
  for (; side <= kMaxAtlasSide; side *= 2) {
    // Each try starts from a blank sheet, without the glyphs of the failed one.
    atlas.coverage_.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, atlas.coverage_.data(), side, side, 0, kPadding, nullptr)) return std::nullopt;
    const bool packed =
        stbtt_PackFontRanges(&context, face_->data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    // Comes before the result is used, so the context's memory is freed whether or not the glyphs
    // fit.
    stbtt_PackEnd(&context);
    if (packed) break;
  }
  // The loop leaves a side above the maximum only when even the largest sheet was too small.
  if (side > kMaxAtlasSide) return std::nullopt;

  atlas.pixelSize_ = pixelSize;
  atlas.width_ = side;
  atlas.height_ = side;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, size);
  atlas.ascent_ = static_cast<float>(ascent) * scale;
  // The font gives the descent as a negative number below the baseline; the atlas keeps it as a
  // positive distance.
  atlas.descent_ = static_cast<float>(-descent) * scale;
  atlas.lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

  const auto add = [&](char32_t point, const stbtt_packedchar& packed) {
    atlas.glyphs_[point] = Glyph{packed.x0,   packed.y0,    packed.x1,    packed.y1,      packed.xoff,
                                 packed.yoff, packed.xoff2, packed.yoff2, packed.xadvance};
  };
  for (int i = 0; i < kAsciiCount; ++i) add(static_cast<char32_t>(kFirstAscii + i), ascii[static_cast<std::size_t>(i)]);
  for (int i = 0; i < kLatin1Count; ++i) {
    add(static_cast<char32_t>(kFirstLatin1 + i), latin1[static_cast<std::size_t>(i)]);
  }
  for (std::size_t i = 0; i < extra.size(); ++i) add(static_cast<char32_t>(kExtraPoints[i]), extra[i]);
  // The question mark is in the ASCII range added above, so this lookup cannot throw.
  atlas.missing_ = atlas.glyphs_.at(U'?');
  return atlas;
}

}  // namespace sdl
