/*
 * Reads the back buffer into a top-down bitmap and writes it as a PNG. CaptureScreenshot joins the
 * two steps and must run after drawing but before the buffers are swapped, as the back buffer's
 * content is undefined after a swap.
 */
#include "sdl/gl/Screenshot.h"

#include "sdl/gl/Gl.h"
#include <stb_image_write.h>

#include <cstring>
#include <string>

#include "engine/platform/Log.h"

namespace sdl {

std::optional<Bitmap> ReadFrame() {
  GLint viewport[4] = {0, 0, 0, 0};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The viewport's size is taken as the frame's, so it must span the window at this point.
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = viewport[2], height = viewport[3];
  if (width <= 0 || height <= 0) return std::nullopt;
  Bitmap upsideDown(width, height);
  glReadBuffer(GL_BACK);
  // Leaves no padding between rows; an alignment of 8 would stretch a 3-pixel row from 12 bytes to
  // 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.pixels.data());
  // GL's rows start at the bottom.
  Bitmap frame(width, height);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) std::memcpy(frame.At(0, y), upsideDown.At(0, height - 1 - y), row);
  // Alpha left over from blending would make the PNG see-through.
  for (std::size_t i = 3; i < frame.pixels.size(); i += 4) frame.pixels[i] = 255;
  return frame;
}

bool WritePng(const Bitmap& bitmap, const std::filesystem::path& file) {
  const bool written = bitmap.width > 0 && bitmap.height > 0 &&
                       stbi_write_png(file.string().c_str(), bitmap.width, bitmap.height, 4, bitmap.pixels.data(),
                                      bitmap.width * 4) != 0;
  if (!written) engine::log::Error("screenshot " + file.string() + " could not be written");
  return written;
}

bool CaptureScreenshot(const std::filesystem::path& file) {
  const std::optional<Bitmap> frame = ReadFrame();
  if (!frame) {
    engine::log::Error("screenshot " + file.string() + " not taken: nothing has been drawn");
    return false;
  }
  return WritePng(*frame, file);
}

}  // namespace sdl
