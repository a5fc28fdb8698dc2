#pragma once

#include "sdl/gl/Gl.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "sdl/gl/GlTexture.h"
#include "sdl/gl/GlyphAtlases.h"
#include "sdl/gl/PictureSet.h"

namespace sdl {

// The textures the renderer draws with: one per described picture, made once at start, by
// name; a white pixel for flat colours; a smooth disc for round handles.
class PictureTextures {
 public:
  PictureTextures(const PictureSet& pictures, GlyphAtlases& atlases);

  // The picture's texture, or the white one (a flat colour) for a name no picture has; each such
  // name is logged once, naming `user` ("sprite", "texture").
  GLuint Find(std::string_view name, const char* user);
  GLuint white() const { return white_.id(); }
  GLuint disc() const { return disc_.id(); }

 private:
  std::map<std::string, GlTexture, std::less<>> textures_;
  std::set<std::string, std::less<>> reported_;
  GlTexture white_;
  GlTexture disc_;
};

}  // namespace sdl
