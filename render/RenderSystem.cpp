#include "render/RenderSystem.h"

#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"

namespace render {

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

}  // namespace render
