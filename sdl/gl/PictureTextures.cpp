/*
 * Turns each described picture into a GL texture at construction, along with a white pixel and a
 * disc, and afterwards only looks them up. The constructor needs a current GL context.
 */
#include "sdl/gl/PictureTextures.h"

#include <string>

#include "engine/platform/Log.h"
#include "sdl/gl/PictureRasterizer.h"

namespace sdl {
namespace {

constexpr int kDiscSize = 64;

PictureDescription Disc() {
  PictureDescription disc;
  disc.name = "disc";
  disc.width = kDiscSize;
  disc.height = kDiscSize;
  PictureShape circle;
  circle.kind = PictureShape::Kind::Circle;
  circle.color = engine::Color::White();
  circle.center = {kDiscSize / 2.0f, kDiscSize / 2.0f};
  // 31 pixels about a centre at 32 leaves one pixel free on each side, so the smoothed rim is not
  // cut off by the texture's border.
  circle.radius = kDiscSize / 2.0f - 1;
  disc.shapes.push_back(circle);
  return disc;
}

}  // namespace

PictureTextures::PictureTextures(const PictureSet& pictures, GlyphAtlases& atlases) {
  for (const PictureDescription& picture : pictures.pictures()) {
    textures_.emplace(picture.name, GlTexture::FromBitmap(RasterizePicture(picture, atlases)));
  }
  Bitmap white(1, 1);
  white.pixels = {255, 255, 255, 255};
  white_ = GlTexture::FromBitmap(white);
  disc_ = GlTexture::FromBitmap(RasterizePicture(Disc(), atlases));
}

GLuint PictureTextures::Find(std::string_view name, const char* user) {
  const auto found = textures_.find(name);
  if (found != textures_.end()) return found->second.id();
  // `emplace` reports an insertion only the first time, which keeps a name missing in every frame
  // from flooding the log.
  if (reported_.emplace(name).second) {
    engine::log::Warning(std::string("no picture is described for ") + user + " \"" + std::string(name) +
                         "\"; it is drawn as its flat colour");
  }
  return white_.id();
}

}  // namespace sdl
