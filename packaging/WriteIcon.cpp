// redoubt_icon DESCRIPTION SIZE FILE: paints the picture description (a square, see
// sdl/gl/PictureDescription.h) with the game's own picture code and writes it as a SIZE x SIZE
// PNG. The picture is painted at its own size and shrunk by a whole factor, so SIZE must divide it.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sdl/gl/BitmapScaling.h"
#include "sdl/gl/Font.h"
#include "sdl/gl/GlyphAtlases.h"
#include "sdl/gl/PictureDescription.h"
#include "sdl/gl/PictureRasterizer.h"
#include "sdl/gl/Screenshot.h"

namespace {

int Fail(const std::string& why) {
  std::cerr << "redoubt_icon: " << why << std::endl;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: redoubt_icon DESCRIPTION SIZE FILE");
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) return Fail(std::string(argv[1]) + " cannot be read");
  std::string error;
  const std::optional<sdl::PictureDescription> picture = sdl::PictureDescription::Parse("icon", text.str(), error);
  if (!picture) return Fail(std::string(argv[1]) + ": " + error);
  int size = 0;
  try {
    size = std::stoi(argv[2]);
  } catch (const std::exception&) {
  }
  if (picture->width != picture->height || size < 1 || picture->width % size != 0) {
    return Fail(std::string("a ") + std::to_string(picture->width) + "x" + std::to_string(picture->height) +
                " picture cannot be shrunk to " + argv[2] + " pixels a side");
  }
  const std::unique_ptr<sdl::Font> font = sdl::Font::Load(sdl::DefaultFontFile());
  if (!font) return Fail("no font to paint labels with");
  sdl::GlyphAtlases atlases(*font);
  const sdl::Bitmap painted = sdl::RasterizePicture(*picture, atlases);
  return sdl::WritePng(sdl::WithStraightAlpha(sdl::ShrunkBy(painted, picture->width / size)), argv[3]) ? 0 : 1;
}
