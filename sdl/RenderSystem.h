#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/FrameSystem.h"

namespace sdl {

class Renderer;
class Window;

// The render step of the world's frame: draws the world into the window, saves a requested
// screenshot of that frame, then shows it.
class RenderSystem final : public engine::FrameSystem {
 public:
  RenderSystem(Window& window, Renderer& renderer) : window_(window), renderer_(renderer) {}

  // The next frame drawn is also written to `file` as a PNG.
  void RequestScreenshot(std::filesystem::path file) {
    screenshot_ = std::move(file);
    screenshotWritten_.reset();
  }
  // Whether the last requested screenshot was written; empty while it waits for its frame.
  std::optional<bool> screenshotWritten() const { return screenshotWritten_; }

  void Render(engine::World& world) override;

 private:
  Window& window_;
  Renderer& renderer_;
  std::optional<std::filesystem::path> screenshot_;
  std::optional<bool> screenshotWritten_;
};

}  // namespace sdl
