/*
 * Rounds a text size up to a baked size and keeps one atlas per baked size, so that nearby sizes
 * share an atlas.
 */
#include "sdl/gl/GlyphAtlases.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/platform/Log.h"

namespace sdl {
namespace {

// Every size the scenes are written with up to 32, then steps of about a tenth.
constexpr std::array<int, 33> kBakedSizes{8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 22,  24,  26,  28,  30, 32,
                                          36, 40, 44, 48, 54, 60, 66, 72, 80, 88, 96, 112, 128, 160, 208, 256};

}  // namespace

// 33.5 gives 36 and 36 gives 36; above 256 the answer stays 256, so larger text is scaled up
// instead.
int GlyphAtlases::BakedSizeFor(float pixelSize) {
  const auto above = std::find_if(kBakedSizes.begin(), kBakedSizes.end(),
                                  [&](int size) { return static_cast<float>(size) >= pixelSize; });
  return above == kBakedSizes.end() ? kBakedSizes.back() : *above;
}

const GlyphAtlas* GlyphAtlases::ForSize(float pixelSize) {
  const int size = BakedSizeFor(pixelSize);
  auto found = atlases_.find(size);
  if (found == atlases_.end()) {
    std::optional<GlyphAtlas> baked = font_.BakeAtlas(size);
    if (!baked) {
      engine::log::Error("glyphs at " + std::to_string(size) + " pixels could not be baked; such text is not drawn");
    }
    // A failed bake is stored as a null entry, so later calls find it and neither bake nor log
    // again. Entries are not erased, so a returned pointer lasts as long as this object.
    found = atlases_.emplace(size, baked ? std::make_unique<GlyphAtlas>(std::move(*baked)) : nullptr).first;
  }
  return found->second.get();
}

}  // namespace sdl
