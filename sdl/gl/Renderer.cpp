/*
 * Builds the drawing resources once and then runs each frame in two stages. The world goes first,
 * either into a smaller target that is stretched to the window or straight to the window; the
 * widgets follow at full window size. Both stages share the textures, and the widget layout built
 * in Draw stays readable until the next frame replaces it.
 */
#include "sdl/gl/Renderer.h"

#include "sdl/gl/Gl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Atmosphere.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Cameras.h"
#include "sdl/gl/GlyphAtlases.h"
#include "sdl/gl/PictureTextures.h"
#include "sdl/gl/ScaledTarget.h"
#include "sdl/gl/UiPass.h"
#include "sdl/gl/WorldPass.h"

namespace sdl {

std::unique_ptr<Renderer> Renderer::Create(RendererOptions options) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<Renderer> renderer(new Renderer());
  renderer->font_ = Font::Load(options.fontFile);
  if (!renderer->font_) return nullptr;
  // The order matters: the atlases are built from the font, the textures from the atlases, and the
  // UI pass from both.
  renderer->atlases_ = std::make_unique<GlyphAtlases>(*renderer->font_);
  renderer->textures_ = std::make_unique<PictureTextures>(options.pictures, *renderer->atlases_);
  renderer->worldPass_ = WorldPass::Create();
  renderer->uiPass_ = UiPass::Create(*renderer->textures_, *renderer->atlases_);
  if (!renderer->worldPass_ || !renderer->uiPass_) return nullptr;
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(options.worldScale >= RendererOptions::kMinWorldScale && options.worldScale <= 1)) {
    engine::log::Error("a 3D scale of " + std::to_string(options.worldScale) + " is refused: it must be within " +
                       std::to_string(RendererOptions::kMinWorldScale) + "..1; the world is drawn at full size");
  } else {
    renderer->worldScale_ = options.worldScale;
  }
  renderer->scaledTarget_ = std::make_unique<ScaledTarget>();
  return renderer;
}

// Defined here because the header only forward-declares the types its unique_ptrs must delete.
Renderer::~Renderer() = default;

void Renderer::SetFocusedField(std::function<const engine::InputField*()> focusedField) {
  uiPass_->SetFocusedField(std::move(focusedField));
}

void Renderer::Draw(engine::World& world, int width, int height) {
  // A window with no area (minimised on some systems) has nothing to draw into.
  if (width <= 0 || height <= 0) return;
  const engine::Camera* camera = world.Subsystem<engine::Cameras>().Active();
  // A 1280 by 720 window at scale 0.5 gives 640 by 360. The floor of 1 keeps a tiny window from
  // rounding to zero.
  const int worldWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * worldScale_)));
  const int worldHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * worldScale_)));
  // Bind comes last so that the target is made only when there is a camera and the size really
  // shrinks; if it fails, the world is drawn at full size.
  const bool scaled = camera && (worldWidth < width || worldHeight < height) && scaledTarget_->Bind(worldWidth, worldHeight);
  if (scaled) {
    DrawWorld(world, camera, worldWidth, worldHeight);
    scaledTarget_->Present(width, height);
    // DrawWorld left the viewport at the reduced size, which would squeeze the widgets.
    glViewport(0, 0, width, height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawWorld(world, camera, width, height);
  }
  layout_.Build(world, {static_cast<float>(width), static_cast<float>(height)});
  uiPass_->Draw(layout_, world, width, height);
}

void Renderer::DrawWorld(engine::World& world, const engine::Camera* camera, int width, int height) {
  const engine::Color background = camera ? camera->backgroundColor() : engine::Color::Black();
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask: were it left off, the old depths would survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) worldPass_->Draw(world, *camera, engine::Atmosphere::Of(world, *camera), width, height, *textures_);
}

}  // namespace sdl
