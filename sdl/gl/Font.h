#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "sdl/gl/GlyphAtlas.h"

namespace sdl {

// The font file every text is drawn with (DejaVu Sans from the Debian fonts package).
std::filesystem::path DefaultFontFile();

// A TrueType font read into memory, from which glyph atlases are baked. Sizes are em sizes in
// pixels, as a Text's fontSize is.
class Font {
 public:
  // Null, with one log line naming the file, when it cannot be read or is no font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The printable Latin-1 range and the punctuation, arrows and symbols the game's texts use, at
  // `pixelSize` (1 to kMaxAtlasPixelSize). Empty when the size is out of range.
  std::optional<GlyphAtlas> BakeAtlas(int pixelSize) const;

  static constexpr int kMaxAtlasPixelSize = 256;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);

  std::unique_ptr<Face> face_;
};

}  // namespace sdl
