#pragma once

#include "sdl/gl/Bitmap.h"
#include "sdl/gl/GlyphAtlases.h"
#include "sdl/gl/PictureDescription.h"

namespace sdl {

// Paints a described picture: the background, then each shape over the ones before, with
// edges smoothed over one pixel. Labels use `atlases`.
Bitmap RasterizePicture(const PictureDescription& picture, GlyphAtlases& atlases);

}  // namespace sdl
