/*
 * Reworks bitmaps on the CPU, either averaging blocks of pixels into a smaller image or turning
 * premultiplied colours into straight ones.
 */
#include "sdl/gl/BitmapScaling.h"

#include <algorithm>
#include <cstdint>

namespace sdl {

Bitmap ShrunkBy(const Bitmap& bitmap, int factor) {
  if (factor <= 1) return bitmap;
  Bitmap shrunk(bitmap.width / factor, bitmap.height / factor);
  const int area = factor * factor;
  for (int y = 0; y < shrunk.height; ++y) {
    for (int x = 0; x < shrunk.width; ++x) {
      int sums[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint8_t* from = bitmap.At(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 4; ++c) sums[c] += from[c];
        }
      }
      std::uint8_t* to = shrunk.At(x, y);
      // Half the area is added to round to the nearest: with factor 2, a sum of 10 gives (10 + 2)
      // / 4 = 3.
      for (int c = 0; c < 4; ++c) to[c] = static_cast<std::uint8_t>((sums[c] + area / 2) / area);
    }
  }
  return shrunk;
}

Bitmap WithStraightAlpha(Bitmap bitmap) {
  for (std::size_t i = 0; i + 3 < bitmap.pixels.size(); i += 4) {
    const int alpha = bitmap.pixels[i + 3];
    // Alpha 0 would divide by zero, and 255 changes nothing. At alpha 128, a colour of 64 becomes
    // (64 * 255 + 64) / 128 = 128.
    if (alpha == 0 || alpha == 255) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      bitmap.pixels[i + c] = static_cast<std::uint8_t>(std::min(255, (bitmap.pixels[i + c] * 255 + alpha / 2) / alpha));
    }
  }
  return bitmap;
}

}  // namespace sdl
