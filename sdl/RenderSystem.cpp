#include "sdl/RenderSystem.h"

#include "sdl/Window.h"
#include "sdl/gl/Renderer.h"
#include "sdl/gl/Screenshot.h"

namespace sdl {

void RenderSystem::Render(engine::World& world) {
  const engine::Vector2 size = window_.drawableSize();
  renderer_.Draw(world, static_cast<int>(size.x), static_cast<int>(size.y));
  if (screenshot_) {
    // Read before the swap: afterwards the back buffer's content is undefined.
    screenshotWritten_ = CaptureScreenshot(*screenshot_);
    screenshot_.reset();
  }
  window_.Swap();
}

}  // namespace sdl
