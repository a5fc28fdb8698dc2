/*
 * Paints small JSON pictures into a Bitmap in memory and checks single pixels, without a window or
 * OpenGL. Each test hands its description to Paint, which parses and rasterizes it, and then reads
 * colours through At. The glyph atlases are built from a font found on the machine, so the whole
 * fixture skips when that font can't be loaded, even for pictures without text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "sdl/gl/Font.h"
#include "sdl/gl/GlyphAtlases.h"
#include "sdl/gl/PictureRasterizer.h"

namespace sdl {
namespace {

using Pixel = std::array<int, 4>;

class PictureRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, so Paint can rely on atlases_ being set.
    font_ = Font::Load(DefaultFontFile());
    if (!font_) GTEST_SKIP() << "the DejaVu Sans font is not installed";
    atlases_ = std::make_unique<GlyphAtlases>(*font_);
  }
  Bitmap Paint(const std::string& json) {
    std::string error;
    const auto picture = PictureDescription::Parse("test", json, error);
    // This check can't be a fatal one, as those need a function returning void. A faulty
    // description therefore fails the test and yields an empty bitmap.
    EXPECT_TRUE(picture) << error;
    return picture ? RasterizePicture(*picture, *atlases_) : Bitmap();
  }
  // Channels come back as red, green, blue, alpha. Row 0 is the picture's top, so y grows
  // downwards as in the JSON.
  static Pixel At(const Bitmap& bitmap, int x, int y) {
    const std::uint8_t* p = bitmap.At(x, y);
    return {p[0], p[1], p[2], p[3]};
  }

  // Members are destroyed in reverse order, so the atlases go before the font they were built
  // from; keep font_ first.
  std::unique_ptr<Font> font_;
  std::unique_ptr<GlyphAtlases> atlases_;
};

TEST_F(PictureRasterizerTest, ShapesCoverTheirPixelsOverTheBackground) {
  const Bitmap bitmap = Paint(R"({"size": [100, 50], "background": [0, 0, 1],
    "shapes": [
      {"rect": [10, 10, 30, 20], "color": [1, 0, 0]},
      {"circle": [70, 25, 10], "color": [0, 1, 0]},
      {"line": [0, 45, 100, 45], "width": 4, "color": [1, 1, 1]},
      {"polygon": [[50, 0], [60, 0], [50, 10]], "color": [1, 1, 0]}]})");
  ASSERT_EQ(bitmap.width, 100);
  ASSERT_EQ(bitmap.height, 50);
  struct Case {
    const char* where;
    int x, y;
    Pixel expected;
  };
  // Points are chosen close to the edges. (61, 16) is inside the circle's box from 60 to 80, but
  // about 12 from its centre with a radius of 10. The line of width 4 around y 45 spans 43 to 47,
  // which leaves 40 clear. The triangle's slanted edge is x + y = 60: (52, 2) gives 54, inside,
  // and (58, 8) gives 66, outside.
  const Case cases[] = {
      {"background", 2, 2, {0, 0, 255, 255}},
      {"inside the rectangle", 25, 20, {255, 0, 0, 255}},
      {"just outside the rectangle", 41, 20, {0, 0, 255, 255}},
      {"inside the circle", 70, 25, {0, 255, 0, 255}},
      {"inside the circle's box, outside the circle", 61, 16, {0, 0, 255, 255}},
      {"on the line", 50, 45, {255, 255, 255, 255}},
      {"beside the line", 50, 40, {0, 0, 255, 255}},
      {"inside the triangle", 52, 2, {255, 255, 0, 255}},
      {"beyond the triangle's slanted edge", 58, 8, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(At(bitmap, c.x, c.y), c.expected) << c.where;
}

TEST_F(PictureRasterizerTest, RoundedCornersOutlinesAndGradients) {
  const Bitmap bitmap = Paint(R"({"size": [100, 100],
    "shapes": [
      {"rect": [0, 0, 40, 40], "radius": 15, "color": [1, 1, 1]},
      {"rect": [50, 0, 40, 40], "outline": 4, "color": [1, 1, 1]},
      {"gradient": [0, 50, 100, 50], "color": [1, 0, 0], "bottom": [0, 0, 1]}]})");
  // The corner's arc has its centre at (15, 15). Pixel (1, 1) is about 19 away from it, beyond the
  // radius of 15.
  EXPECT_EQ(At(bitmap, 1, 1)[3], 0) << "a rounded corner is cut away";
  EXPECT_EQ(At(bitmap, 20, 1)[3], 255) << "the middle of its edge stays";
  EXPECT_EQ(At(bitmap, 51, 20)[3], 255) << "an outline covers its edge";
  EXPECT_EQ(At(bitmap, 70, 20)[3], 0) << "and leaves its middle empty";
  // The gradient covers rows 50 to 99. One row changes a channel by about 5 levels of 255, so the
  // bounds allow for the end rows not being quite pure.
  const Pixel top = At(bitmap, 50, 50), bottom = At(bitmap, 50, 99);
  EXPECT_GT(top[0], 245);
  EXPECT_LT(top[2], 10);
  EXPECT_LT(bottom[0], 10);
  EXPECT_GT(bottom[2], 245);
}

TEST_F(PictureRasterizerTest, ColoursArePremultipliedAndEdgesSmoothed) {
  const Bitmap bitmap = Paint(R"({"size": [20, 20],
    "shapes": [{"rect": [0, 0, 20, 10], "color": [1, 0.5, 0, 0.5]}, {"circle": [10, 15, 4.5]}]})");
  // Each colour channel is multiplied by alpha: 1 * 0.5 * 255 rounds to 128, and 0.5 * 0.5 * 255
  // to 64.
  EXPECT_EQ(At(bitmap, 5, 5), (Pixel{128, 64, 0, 128}));
  // The circle's edge crosses this pixel: partly covered, neither empty nor full.
  const int edge = At(bitmap, 10, 19)[3];
  // The circle reaches down to 15 + 4.5 = 19.5, the middle of row 19.
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
}

TEST_F(PictureRasterizerTest, ALabelIsCentredOnItsPoint) {
  const Bitmap bitmap = Paint(R"({"size": [120, 60], "shapes": [{"text": "HUD", "at": [60, 30], "size": 24}]})");
  // The bounds start inside out, so the first marked pixel sets all four, and right stays at -1 if
  // there is none.
  int left = bitmap.width, right = -1, top = bitmap.height, bottom = -1;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // Pixels less than half covered are passed over, so faint smoothed edges don't widen the
      // label's box.
      if (At(bitmap, x, y)[3] < 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, 0) << "the label left no mark";
  EXPECT_NEAR((left + right) / 2.0, 60, 3);
  EXPECT_NEAR((top + bottom) / 2.0, 30, 5);
  EXPECT_GT(right - left, 30) << "three capitals at 24 pixels";
}

}  // namespace
}  // namespace sdl
