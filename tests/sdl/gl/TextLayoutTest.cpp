/*
 * Checks how text becomes positioned glyph quads: wrapping, alignment, pixel snapping, the choice
 * of atlas size and the fallback for absent glyphs. One font is loaded for the whole suite, and
 * each test builds its own GlyphAtlases on it, from which Advance and Lay fetch the atlas for a
 * size. Expected widths are computed from the atlas's own advances, so they hold for whatever
 * metrics the font has. A separate test feeds Font::Load files it must refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/Log.h"
#include "sdl/gl/Font.h"
#include "sdl/gl/GlyphAtlases.h"
#include "sdl/gl/TextLayout.h"
#include "sdl/gl/Utf8.h"
#include "tests/support/TempFolder.h"

namespace sdl {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // A failed load leaves the pointer null, which SetUp turns into a skip of each test in the
  // suite.
  static void SetUpTestSuite() { font = Font::Load(DefaultFontFile()).release(); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  void SetUp() override {
    if (!font) GTEST_SKIP() << "the DejaVu Sans font is not installed";
    atlases = std::make_unique<GlyphAtlases>(*font);
  }

  float Advance(char32_t point, float size) {
    const GlyphAtlas& atlas = *atlases->ForSize(size);
    // The atlas may be baked at another size than asked, so the advance is scaled: at size 23 from
    // the 24-pixel atlas it is multiplied by 23/24.
    return atlas.Find(point).advance * size / static_cast<float>(atlas.pixelSize());
  }
  TextBlock Lay(const char* text, float size, float boxWidth, TextAlign align = TextAlign::Left) {
    return LayOutText(DecodeUtf8(text), *atlases->ForSize(size), size, boxWidth, align);
  }

  static Font* font;
  std::unique_ptr<GlyphAtlases> atlases;
};

Font* TextLayoutTest::font = nullptr;

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFitsAndBreaksLongWordsAndNewlines) {
  const float word = Advance(U'a', 20) * 4;  // "aaaa"
  const float space = Advance(U' ', 20);
  struct Case {
    const char* text;
    float boxWidth;
    int lines;
  };
  // A box width of 0 turns wrapping off, leaving newlines as the only breaks. The slack of 0.5 or
  // 1 keeps rounding from deciding a case: two words, one space and 1 pixel hold two words, so the
  // third wraps and makes 2 lines. Twelve letters without a space in a box of one word break into
  // 3 lines of four.
  const Case cases[] = {
      {"aaaa aaaa aaaa", 0, 1},
      {"aaaa aaaa aaaa", 3 * word + 2 * space + 0.5f, 1},
      {"aaaa aaaa aaaa", 2 * word + space + 1, 2},
      {"aaaa aaaa aaaa", word + 1, 3},
      {"aaaaaaaaaaaa", word + 1, 3},
      {"aaaa\naaaa", 0, 2},
      {"aaaa\n\naaaa", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.boxWidth));
    const TextBlock block = Lay(c.text, 20, c.boxWidth);
    EXPECT_EQ(block.lines, c.lines);
    if (c.boxWidth > 0) {
      EXPECT_LE(block.width, c.boxWidth);
    }
    const GlyphAtlas& atlas = *atlases->ForSize(20);
    // Line height counts only between lines: three lines are two line heights plus one ascent and
    // one descent.
    EXPECT_NEAR(block.height, static_cast<float>(c.lines - 1) * atlas.lineHeight() + atlas.ascent() + atlas.descent(),
                1e-3);
  }
}

TEST_F(TextLayoutTest, CentredLinesShareAMiddleAndLeftLinesAStart) {
  const float box = 400;
  const TextBlock centred = Lay("Wide line of text\nshort", 20, box, TextAlign::Center);
  const TextBlock left = Lay("Wide line of text\nshort", 20, box, TextAlign::Left);
  ASSERT_EQ(centred.lines, 2);
  // Quads carry no line number, so a quad belongs to the first line if its top is above the bottom
  // of the very first quad. This works here because that quad is the tall W and the text has just
  // two lines.
  const auto lineExtent = [](const TextBlock& block, bool firstLine) {
    float low = 1e9f, high = -1e9f;
    const float firstBottom = block.quads.front().y1;
    for (const TextQuad& quad : block.quads) {
      if ((quad.y0 < firstBottom) != firstLine) continue;
      low = std::min(low, quad.x0);
      high = std::max(high, quad.x1);
    }
    return std::pair{low, high};
  };
  const auto [wideLow, wideHigh] = lineExtent(centred, true);
  const auto [shortLow, shortHigh] = lineExtent(centred, false);
  // The tolerance of 3 pixels allows for the gap between a glyph's ink and its advance, and for
  // rounding to whole pixels.
  EXPECT_NEAR((wideLow + wideHigh) / 2, box / 2, 3);
  EXPECT_NEAR((shortLow + shortHigh) / 2, box / 2, 3);
  EXPECT_LT(lineExtent(left, true).first, 3);
  EXPECT_LT(lineExtent(left, false).first, 3);
}

TEST_F(TextLayoutTest, GlyphsSitOnWholePixelsAtTheBakedSizeAndScaleBetweenSizes) {
  const TextBlock exact = Lay("Redoubt 1:59", 24, 0);
  for (const TextQuad& quad : exact.quads) {
    EXPECT_EQ(quad.x0, std::round(quad.x0));
    EXPECT_EQ(quad.y0, std::round(quad.y0));
  }
  // 23 pixels is drawn from the 24-pixel atlas, scaled down.
  EXPECT_EQ(GlyphAtlases::BakedSizeFor(23), 24);
  // ForSize returns a pointer, so equality here means both sizes share one atlas and not merely
  // equal contents.
  EXPECT_EQ(atlases->ForSize(23), atlases->ForSize(24));
  const TextBlock scaled = Lay("Redoubt 1:59", 23, 0);
  EXPECT_NEAR(scaled.width, exact.width * 23 / 24, 0.5);
}

TEST_F(TextLayoutTest, BakedSizesClimbInStepsAndStopAtTheLargest) {
  struct Case {
    float asked;
    int baked;
  };
  // Sizes round up to the next baked step, so glyphs are scaled down rather than up: 14.2 gives 15
  // and 33 gives 36. Below 8 the answer is 8, and from the largest step on it stays 256, the one
  // range where glyphs are enlarged.
  const Case cases[] = {{0.5f, 8}, {8, 8}, {14, 14}, {14.2f, 15}, {33, 36}, {72, 72}, {73, 80}, {1000, 256}};
  for (const Case& c : cases) EXPECT_EQ(GlyphAtlases::BakedSizeFor(c.asked), c.baked) << c.asked;
}

TEST_F(TextLayoutTest, ACodePointTheAtlasLacksDrawsAsAQuestionMark) {
  const GlyphAtlas& atlas = *atlases->ForSize(16);
  // Comparing addresses shows that both absent code points resolve to the same fallback entry.
  EXPECT_EQ(&atlas.Find(U'\x4E2D'), &atlas.Find(0x10FFFF));
  EXPECT_EQ(atlas.Find(U'\x4E2D').advance, atlas.Find(U'?').advance);
  EXPECT_NE(atlas.Find(U'\x20AC').advance, 0) << "the euro sign is baked";
}

TEST(FontTest, AFileThatIsNoFontIsRefusedWithALine) {
  engine::LogCapture log;
  const testsupport::TempFolder folder("redoubt-font");
  const std::filesystem::path notAFont = folder.path() / "not-a-font.ttf";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // Font::Load opens the file.
  std::ofstream(notAFont) << "these bytes are no TrueType font";
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(Font::Load(notAFont), nullptr);
  EXPECT_EQ(log.Count("/nonexistent/font.ttf"), 1);
  EXPECT_EQ(log.Count("not a TrueType font"), 1);
}

}  // namespace
}  // namespace sdl
