#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/rendering/CanvasLayout.h"
#include "sdl/gl/Font.h"
#include "sdl/gl/PictureSet.h"

namespace engine {
class Camera;
class InputField;
class World;
}  // namespace engine

namespace sdl {

class GlyphAtlases;
class PictureTextures;
class ScaledTarget;
class UiPass;
class WorldPass;

struct RendererOptions {
  // The pictures made into textures at start (PictureSet::Load of the content's pictures folder).
  PictureSet pictures;
  std::filesystem::path fontFile = DefaultFontFile();
  // The share of the window's width and height at which the world is drawn before it is
  // stretched to the window (widgets and text stay sharp at full size), kMinWorldScale..1.
  float worldScale = 1;
  static constexpr float kMinWorldScale = 0.25f;
};

// Draws a world with OpenGL 3.3 core: the background colour of the active camera (black without
// one), the shapes as that camera sees them (WorldPass), then every canvas's widgets on top
// (UiPass, laid out by engine::CanvasLayout).
class Renderer {
 public:
  // Needs a current GL context (sdl::Window makes one). Null, with a log line, when the font
  // cannot be loaded or a shader does not build.
  static std::unique_ptr<Renderer> Create(RendererOptions options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame into the bound framebuffer of `width` by `height` pixels.
  void Draw(engine::World& world, int width, int height);

  // The input field the keyboard types into, asked each frame: only it shows the caret. Until
  // one is given, every interactable field does.
  void SetFocusedField(std::function<const engine::InputField*()> focusedField);

  // Where the widgets of the last frame drawn lay: what a press on the screen would hit.
  const engine::CanvasLayout& layout() const { return layout_; }

 private:
  Renderer() = default;
  void DrawWorld(engine::World& world, const engine::Camera* camera, int width, int height);

  std::unique_ptr<Font> font_;
  std::unique_ptr<GlyphAtlases> atlases_;
  std::unique_ptr<PictureTextures> textures_;
  std::unique_ptr<WorldPass> worldPass_;
  std::unique_ptr<UiPass> uiPass_;
  std::unique_ptr<ScaledTarget> scaledTarget_;
  float worldScale_ = 1;
  engine::CanvasLayout layout_;
};

}  // namespace sdl
