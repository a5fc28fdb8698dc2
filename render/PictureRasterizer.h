#pragma once

#include "render/Bitmap.h"
#include "render/GlyphAtlases.h"
#include "render/PictureDescription.h"

namespace render {

// Paints a described picture: the background, then each shape over the ones before, with
// edges smoothed over one pixel. Labels use `atlases`.
Bitmap RasterizePicture(const PictureDescription& picture, GlyphAtlases& atlases);

}  // namespace render
