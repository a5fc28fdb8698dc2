/*
 * Checks two pixel operations on tiny hand-made bitmaps: shrinking by a whole factor, and turning
 * premultiplied colour into straight colour.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sdl/gl/BitmapScaling.h"

namespace sdl {
namespace {

// Repeats the four bytes of `rgba` over the bitmap, so the vector must hold at least four.
Bitmap Filled(int width, int height, std::vector<std::uint8_t> rgba) {
  Bitmap bitmap(width, height);
  for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = rgba[i % 4];
  return bitmap;
}

TEST(BitmapScalingTest, ShrinkingAveragesTheSquareEachPixelStandsFor) {
  // A 5x4 picture: a white half-transparent top-left 2x2 square on clear, shrunk by two.
  Bitmap bitmap = Filled(5, 4, {0, 0, 0, 0});
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      std::uint8_t* at = bitmap.At(x, y);
      at[0] = at[1] = at[2] = at[3] = 128;
    }
  }
  bitmap.At(1, 2)[3] = 255;
  const Bitmap shrunk = ShrunkBy(bitmap, 2);
  ASSERT_EQ(shrunk.width, 2) << "the fifth column is dropped";
  ASSERT_EQ(shrunk.height, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(shrunk.At(0, 0), shrunk.At(0, 0) + 4), (std::vector<std::uint8_t>{128, 128, 128, 128}));
  EXPECT_EQ(shrunk.At(1, 0)[3], 0);
  // The block averages 255 / 4 = 63.75, which rounds to 64.
  EXPECT_EQ(shrunk.At(0, 1)[3], 64) << "one opaque pixel of four, rounded";
  // A factor of 0 returns the picture unchanged.
  EXPECT_EQ(ShrunkBy(bitmap, 0).pixels, bitmap.pixels);
}

// Each colour becomes colour * 255 / alpha, rounded: 64 at alpha 128 gives 127.5, stored as 128.
// At 200 over 100 the result would be 510, so it stops at 255. Alpha 0 gives zeros.
TEST(BitmapScalingTest, StraightAlphaDividesTheColoursByTheirAlpha) {
  struct Case {
    std::vector<std::uint8_t> premultiplied, straight;
  };
  const Case cases[] = {
      {{64, 32, 0, 128}, {128, 64, 0, 128}},
      {{10, 20, 30, 255}, {10, 20, 30, 255}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{200, 0, 0, 100}, {255, 0, 0, 100}},  // more colour than alpha is clipped, not wrapped
  };
  for (const Case& c : cases) {
    const Bitmap out = WithStraightAlpha(Filled(1, 1, c.premultiplied));
    EXPECT_EQ(out.pixels, c.straight);
  }
}

}  // namespace
}  // namespace sdl
