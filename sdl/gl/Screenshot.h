#pragma once

#include <filesystem>
#include <optional>

#include "sdl/gl/Bitmap.h"

namespace sdl {

// What the current GL context has drawn into its default framebuffer's back buffer (the frame
// about to be shown), rows from the top, alpha opaque. Empty when nothing is drawable.
std::optional<Bitmap> ReadFrame();

// Writes a bitmap as a PNG; false, with a log line naming the file, when it cannot.
bool WritePng(const Bitmap& bitmap, const std::filesystem::path& file);

// ReadFrame, then WritePng.
bool CaptureScreenshot(const std::filesystem::path& file);

}  // namespace sdl
