#pragma once

#include "sdl/gl/Bitmap.h"

namespace sdl {

// `bitmap` made `factor` times smaller each way, each pixel the average of the square it stands
// for (premultiplied colours average without dark fringes). Sides that `factor` does not divide
// lose their last columns or rows; a factor below 1 gives the bitmap as it is.
Bitmap ShrunkBy(const Bitmap& bitmap, int factor);

// The colours divided by their alpha again, as image files other than our textures expect.
Bitmap WithStraightAlpha(Bitmap bitmap);

}  // namespace sdl
