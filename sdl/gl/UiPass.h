#pragma once

#include "sdl/gl/Gl.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/rendering/CanvasLayout.h"
#include "sdl/gl/GlTexture.h"
#include "sdl/gl/GlyphAtlases.h"
#include "sdl/gl/TextLayout.h"
#include "sdl/gl/UiBatch.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
class World;
}  // namespace engine

namespace sdl {

class PictureTextures;

// Draws the widgets of a canvas layout in its order. On each widget object: its Image (sprite or
// flat colour, tinted, filled as its ImageFill says), or a plain panel for a Button without one;
// then a Slider's track, fill and handle, a Toggle's box and check, an InputField's box, text and
// blinking caret; then its Text, wrapped to the rectangle and centred in it. A Button, Toggle or
// InputField that is not interactable is drawn dimmed, and the one held down under the pointer
// darker. The caret blinks in the focused field (see Renderer::SetFocusedField). The widget the
// engine::MenuFocus rests on gets a frame round it.
class UiPass {
 public:
  static constexpr engine::Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
  static constexpr engine::Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  static std::unique_ptr<UiPass> Create(PictureTextures& textures, GlyphAtlases& atlases);

  void Draw(const engine::CanvasLayout& layout, engine::World& world, int width, int height);
  // See Renderer::SetFocusedField.
  void SetFocusedField(std::function<const engine::InputField*()> focusedField) {
    focusedField_ = std::move(focusedField);
  }

 private:
  UiPass(std::unique_ptr<UiBatch> batch, PictureTextures& textures, GlyphAtlases& atlases);

  void Paint(const engine::CanvasLayout::Widget& widget, const engine::GameObject* pressed, double time);
  void PaintFocusFrame(const engine::CanvasLayout::Widget& widget);
  void PaintImage(const engine::Image& image, const engine::ScreenRect& rect, engine::Color tint);
  void PaintRadial(const engine::ScreenRect& rect, float amount, float startDegrees, bool clockwise,
                   engine::Color color, GLuint texture);
  void PaintSlider(const engine::Slider& slider, const engine::ScreenRect& rect);
  void PaintToggle(const engine::Toggle& toggle, const engine::ScreenRect& rect, engine::Color tint);
  void PaintInputField(const engine::InputField& field, const engine::ScreenRect& rect, engine::Vector2 scale,
                       engine::Color tint, bool withBox, double time);
  void PaintText(const engine::Text& text, const engine::ScreenRect& rect, engine::Vector2 scale);
  void Fill(engine::Vector2 min, engine::Vector2 max, engine::Color color);
  void PaintBlock(const TextBlock& block, engine::Vector2 topLeft, engine::Color color, const GlyphAtlas& atlas);
  GLuint AtlasTexture(const GlyphAtlas& atlas);

  std::unique_ptr<UiBatch> batch_;
  PictureTextures& textures_;
  GlyphAtlases& atlases_;
  std::map<const GlyphAtlas*, GlTexture> atlasTextures_;
  std::vector<UiBatch::Point> fan_;
  std::function<const engine::InputField*()> focusedField_;
  const engine::InputField* focused_ = nullptr;
};

}  // namespace sdl
