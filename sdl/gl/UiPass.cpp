/*
 * Paints a canvas layout by turning its widgets into quads and fans in a UiBatch, which is flushed
 * once at the end of Draw. Draw first settles the state shared by the frame: the object held under
 * the pointer, the time, the focused field and the menu focus. Paint then calls a painter for each
 * kind of component it finds on the object. Flat shapes go through Fill, and text goes from
 * LayOutText to PaintBlock, which turns its y-down boxes into y-up screen positions. The batch
 * keeps the order of the calls, so whatever is painted later covers what came before.
 */
#include "sdl/gl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/rendering/ImageFill.h"
#include "engine/rendering/MenuFocus.h"
#include "engine/rendering/SliderStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "sdl/gl/PictureTextures.h"
#include "sdl/gl/Utf8.h"

namespace sdl {
namespace {

using engine::Color;
using engine::ScreenRect;
using engine::Vector2;

constexpr Color kButtonPanel{0.86f, 0.86f, 0.86f, 1};
// The menu focus: a warm yellow that stands out on the game's dark panels and light buttons.
constexpr Color kFocusFrame{1, 0.82f, 0.2f, 1};
// Multiplied by the larger of the widget's two scales, so at a scale of 1.5 the frame is 6 pixels
// wide.
constexpr float kFocusFrameWidth = 4;
constexpr Color kToggleBorder{0.12f, 0.13f, 0.15f, 1};
constexpr Color kToggleFace{0.96f, 0.96f, 0.96f, 1};
constexpr Color kToggleCheck{0.15f, 0.55f, 0.95f, 1};
constexpr Color kFieldBorder{0.35f, 0.37f, 0.40f, 1};
constexpr Color kFieldFace{0.98f, 0.98f, 0.98f, 1};
constexpr Color kFieldText{0.10f, 0.10f, 0.12f, 1};
// Of the field's height: the text's size, and the caret's.
constexpr float kFieldTextSize = 0.5f;
constexpr float kCaretHeight = 0.6f;
constexpr float kFieldPadding = 8;
// The caret shows for this long, then hides for as long.
constexpr double kCaretBlinkSeconds = 0.5;
// The handle's size as a multiple of the slider's height: a slider 20 pixels high gets a handle of
// 32.
constexpr float kHandleSize = 1.6f;

// Alpha is multiplied too, so a tint with alpha 0.5 also halves the opacity.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Null for a component that is missing as well as for one that is disabled or on an inactive
// object, so a single test covers all these cases.
template <class Widget>
const Widget* Live(const engine::GameObject& object) {
  const Widget* widget = object.GetComponent<Widget>();
  return widget && widget->isActiveAndEnabled() ? widget : nullptr;
}

// The state tint of an interactive widget: dimmed when it takes no presses, darker while held.
Color StateTint(const engine::GameObject& object, const engine::GameObject* pressed) {
  // The first of Button, Toggle and InputField found on the object decides. An object with none of
  // them stays untinted even when it is the pressed one, and a disabled widget keeps the disabled
  // tint while held.
  bool interactable = true, found = false;
  if (const auto* button = Live<engine::Button>(object)) {
    interactable = button->interactable();
    found = true;
  } else if (const auto* toggle = Live<engine::Toggle>(object)) {
    interactable = toggle->interactable();
    found = true;
  } else if (const auto* field = Live<engine::InputField>(object)) {
    interactable = field->interactable();
    found = true;
  }
  if (!found) return Color::White();
  if (!interactable) return UiPass::kDisabledTint;
  return &object == pressed ? UiPass::kPressedTint : Color::White();
}

// Angles run counterclockwise from the right with y up, as OnSquare reads them.
float StartAngle(engine::FillOrigin origin) {
  switch (origin) {
    case engine::FillOrigin::Right:
      return 0;
    case engine::FillOrigin::Bottom:
      return 270;
    case engine::FillOrigin::Left:
      return 180;
    case engine::FillOrigin::Top:
      break;
  }
  return 90;
}

// Where a ray from the centre at `degrees` leaves the square -1..1.
Vector2 OnSquare(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const Vector2 direction{std::cos(radians), std::sin(radians)};
  // Dividing by the larger component puts the point on an edge: 30 degrees gives (0.87, 0.5),
  // which becomes (1, 0.58). The larger component is never below about 0.7, so the division is
  // sound.
  const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
  return direction * (1 / reach);
}

}  // namespace

std::unique_ptr<UiPass> UiPass::Create(PictureTextures& textures, GlyphAtlases& atlases) {
  auto batch = UiBatch::Create();
  if (!batch) return nullptr;
  return std::unique_ptr<UiPass>(new UiPass(std::move(batch), textures, atlases));
}

// The textures and atlases are held by reference, so both must outlive the pass.
UiPass::UiPass(std::unique_ptr<UiBatch> batch, PictureTextures& textures, GlyphAtlases& atlases)
    : batch_(std::move(batch)), textures_(textures), atlases_(atlases) {}

void UiPass::Draw(const engine::CanvasLayout& layout, engine::World& world, int width, int height) {
  const engine::Input& input = world.Subsystem<engine::Input>();
  const engine::GameObject* pressed = nullptr;
  // Looked up anew each frame: while the button stays down, the darker tint follows the pointer to
  // whichever widget lies under it.
  if (input.pointerButton().held) {
    if (const auto* under = layout.InteractableAt(input.pointerPosition())) pressed = under->object;
  }
  const double time = world.time().unscaledTime;
  // Asked once per frame, so that all fields are compared with the same answer.
  focused_ = focusedField_ ? focusedField_() : nullptr;
  const engine::GameObject* menuFocus = world.Subsystem<engine::MenuFocus>().focused();
  for (const engine::CanvasLayout::Widget& widget : layout.widgets()) {
    Paint(widget, pressed, time);
    // Painted straight after its own widget, so widgets later in the layout can still cover the
    // frame.
    if (widget.object == menuFocus) PaintFocusFrame(widget);
  }
  batch_->Flush(width, height);
}

void UiPass::Paint(const engine::CanvasLayout::Widget& widget, const engine::GameObject* pressed, double time) {
  const ScreenRect& rect = widget.rect;
  // Written as a negated test so that a NaN size is turned away as well.
  if (!(rect.width > 0 && rect.height > 0)) return;
  const engine::GameObject& object = *widget.object;
  const Color tint = StateTint(object, pressed);
  const auto* image = Live<engine::Image>(object);
  if (image) {
    // The tint reaches the image, the button panel, the toggle and the field; sliders and text are
    // painted without it.
    PaintImage(*image, rect, tint);
  } else if (Live<engine::Button>(object)) {
    Fill(rect.min(), rect.max(), Times(kButtonPanel, tint));
  }
  if (const auto* slider = Live<engine::Slider>(object)) PaintSlider(*slider, rect);
  if (const auto* toggle = Live<engine::Toggle>(object)) PaintToggle(*toggle, rect, tint);
  if (const auto* field = Live<engine::InputField>(object)) {
    // A field with an Image of its own uses that as its background, so the default box is left
    // out.
    PaintInputField(*field, rect, widget.scale, tint, !image, time);
  }
  if (const auto* text = Live<engine::Text>(object)) PaintText(*text, rect, widget.scale);
}

void UiPass::PaintFocusFrame(const engine::CanvasLayout::Widget& widget) {
  // Outside the widget, so that it frames the button's own picture without hiding any of it.
  const float width = kFocusFrameWidth * std::max(widget.scale.x, widget.scale.y);
  const Vector2 min = widget.rect.min() - Vector2{width, width};
  const Vector2 max = widget.rect.max() + Vector2{width, width};
  // The bottom and top strips include the corners, and the side strips fit between them.
  Fill(min, {max.x, min.y + width}, kFocusFrame);
  Fill({min.x, max.y - width}, max, kFocusFrame);
  Fill({min.x, min.y + width}, {min.x + width, max.y - width}, kFocusFrame);
  Fill({max.x - width, min.y + width}, {max.x, max.y - width}, kFocusFrame);
}

void UiPass::Fill(Vector2 min, Vector2 max, Color color) {
  // The white texture leaves the colour as it is, and neighbouring fills share one run because
  // they share that texture.
  batch_->Quad(min, max, {0, 0}, {1, 1}, color, textures_.white());
}

void UiPass::PaintImage(const engine::Image& image, const ScreenRect& rect, Color tint) {
  const std::string& sprite = image.sprite().name;
  const GLuint texture = sprite.empty() ? textures_.white() : textures_.Find(sprite, "sprite");
  const Color color = Times(image.color(), tint);
  const float amount = image.fillAmount();
  // Past these two tests the amount lies strictly between 0 and 1, which the partial fills below
  // count on.
  if (amount <= 0) return;
  if (amount >= 1) {
    batch_->Quad(rect.min(), rect.max(), {0, 0}, {1, 1}, color, texture);
    return;
  }
  const auto* fill = image.gameObject().GetComponent<engine::ImageFill>();
  // Without an ImageFill the picture fills from the left. The radial case can therefore only be
  // reached with one, which is why it uses `fill` without a test.
  const engine::FillMethod method = fill ? fill->fillMethod() : engine::FillMethod::Horizontal;
  const engine::FillOrigin origin = fill ? fill->fillOrigin() : engine::FillOrigin::Left;
  switch (method) {
    case engine::FillMethod::Horizontal:
      if (origin == engine::FillOrigin::Right) {
        // The texture is cut by the same share as the rectangle, so the picture is uncovered and
        // not squeezed. With amount 0.25 and a width of 200, the last 50 pixels show u from 0.75
        // to 1.
        batch_->Quad({rect.x + rect.width * (1 - amount), rect.y}, rect.max(), {1 - amount, 0}, {1, 1}, color, texture);
      } else {
        batch_->Quad(rect.min(), {rect.x + rect.width * amount, rect.y + rect.height}, {0, 0}, {amount, 1}, color,
                     texture);
      }
      break;
    case engine::FillMethod::Vertical:
      // Texture rows run from the picture's top down.
      if (origin == engine::FillOrigin::Top) {
        // With amount 0.25 from the top, the upper quarter shows v from 0 to 0.25; from the
        // bottom, the lower quarter shows v from 0.75 to 1.
        batch_->Quad({rect.x, rect.y + rect.height * (1 - amount)}, rect.max(), {0, 0}, {1, amount}, color, texture);
      } else {
        batch_->Quad(rect.min(), {rect.x + rect.width, rect.y + rect.height * amount}, {0, 1 - amount}, {1, 1}, color,
                     texture);
      }
      break;
    case engine::FillMethod::Radial360:
      PaintRadial(rect, amount, StartAngle(origin), fill->fillClockwise(), color, texture);
      break;
  }
}

// Builds a fan from the centre to points on the rectangle's edge. The corners must be among those
// points, or the straight line between two neighbours would cut a corner off. Half a clockwise
// turn from the top has offsets 0, 45, 135 and 180, which with the centre make three triangles.
void UiPass::PaintRadial(const ScreenRect& rect, float amount, float startDegrees, bool clockwise, Color color,
                         GLuint texture) {
  const float sweep = amount * 360;
  const float direction = clockwise ? -1.0f : 1.0f;
  // The sweep, as offsets from the start: its two ends and every corner of the square it passes.
  std::vector<float> turns{0};
  for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // fmod keeps the sign of its first argument, so 720 is added to make that positive before
    // wrapping into 0..360.
    const float turn = std::fmod(direction * (corner - startDegrees) + 720, 360.0f);
    // Corners that fall exactly on an end are skipped, since both ends are added anyway.
    if (turn > 0 && turn < sweep) turns.push_back(turn);
  }
  std::sort(turns.begin(), turns.end());
  turns.push_back(sweep);

  const Vector2 center = rect.center();
  // Angles are measured on the square and then stretched to the rectangle, so 45 degrees meets the
  // corner whatever the proportions. The v coordinate is flipped because texture rows run down.
  const auto point = [&](Vector2 onSquare) {
    return UiBatch::Point{{center.x + onSquare.x * rect.width / 2, center.y + onSquare.y * rect.height / 2},
                          {(onSquare.x + 1) / 2, (1 - onSquare.y) / 2}};
  };
  // Clearing keeps the vector's storage for the next radial fill.
  fan_.clear();
  fan_.push_back(point({0, 0}));
  for (const float turn : turns) fan_.push_back(point(OnSquare(startDegrees + direction * turn)));
  batch_->Fan(fan_, color, texture);
}

void UiPass::PaintSlider(const engine::Slider& slider, const ScreenRect& rect) {
  const auto* style = slider.gameObject().GetComponent<engine::SliderStyle>();
  const float range = slider.maxValue() - slider.minValue();
  // A value of 30 between 20 and 60 fills 0.25 of the track. A range of zero or less reads as
  // empty, which also avoids a division by zero.
  const float fraction = range > 0 ? std::clamp((slider.value() - slider.minValue()) / range, 0.0f, 1.0f) : 0.0f;
  const float end = rect.x + rect.width * fraction;
  Fill(rect.min(), rect.max(), style ? style->backgroundColor() : engine::SliderStyle::kDefaultBackground);
  Fill(rect.min(), {end, rect.y + rect.height}, style ? style->fillColor() : engine::SliderStyle::kDefaultFill);
  if (style && style->showHandle()) {
    const float half = rect.height * kHandleSize / 2;
    // The handle is centred on the end of the fill, so at either extreme half of it hangs outside
    // the rectangle.
    const Vector2 at{end, rect.y + rect.height / 2};
    batch_->Quad(at - Vector2{half, half}, at + Vector2{half, half}, {0, 0}, {1, 1}, style->handleColor(),
                 textures_.disc());
  }
}

void UiPass::PaintToggle(const engine::Toggle& toggle, const ScreenRect& rect, Color tint) {
  // The box is a square at the left edge, centred in height. A side of 30 gives a border of 3 and
  // a check inset by 8, which leaves a check of 14.
  const float side = std::min(rect.width, rect.height);
  const Vector2 min{rect.x, rect.y + (rect.height - side) / 2};
  const Vector2 max = min + Vector2{side, side};
  const float border = std::max(1.0f, std::round(side * 0.1f));
  Fill(min, max, Times(kToggleBorder, tint));
  Fill(min + Vector2{border, border}, max - Vector2{border, border}, Times(kToggleFace, tint));
  if (toggle.isOn()) {
    const float inset = std::round(side * 0.28f);
    Fill(min + Vector2{inset, inset}, max - Vector2{inset, inset}, Times(kToggleCheck, tint));
  }
}

void UiPass::PaintInputField(const engine::InputField& field, const ScreenRect& rect, Vector2 scale, Color tint,
                             bool withBox, double time) {
  if (withBox) {
    // At least one pixel, so that the edge does not vanish at small scales.
    const float border = std::max(1.0f, std::round(scale.y));
    Fill(rect.min(), rect.max(), Times(kFieldBorder, tint));
    Fill(rect.min() + Vector2{border, border}, rect.max() - Vector2{border, border}, Times(kFieldFace, tint));
  }
  const float pixelSize = rect.height * kFieldTextSize;
  const GlyphAtlas* atlas = atlases_.ForSize(pixelSize);
  // Without an atlas both text and caret are left out, but the box painted above stays.
  if (!atlas) return;
  const float padding = kFieldPadding * scale.x;
  // A text longer than the field shows its end, where the player types.
  std::vector<char32_t> points = DecodeUtf8(field.text());
  const float room = rect.width - 2 * padding;
  const float glyphScale = pixelSize / static_cast<float>(atlas->pixelSize());
  float width = 0;
  std::size_t first = points.size();
  // Walks back from the last character while whole glyphs still fit: with room for 100 pixels and
  // advances of 12, the last eight remain. When not even one fits, `first` stays at the end and
  // the text becomes empty.
  while (first > 0 && width + atlas->Find(points[first - 1]).advance * glyphScale <= room) {
    width += atlas->Find(points[--first]).advance * glyphScale;
  }
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(first));

  const TextBlock block = LayOutText(points, *atlas, pixelSize, 0, TextAlign::Left);
  // The block hangs down from its top edge, which with y up is the centre plus half its height.
  const Vector2 topLeft{std::round(rect.x + padding), std::round(rect.center().y + block.height / 2)};
  // Only the alpha of the tint is used: a disabled field's text fades, but a held field's text
  // does not darken.
  const Color textColor = Times(kFieldText, {1, 1, 1, tint.a});
  PaintBlock(block, topLeft, textColor, *atlas);
  // Without a focus callback, every interactable field shows a caret; with one, only the field it
  // returned for this frame does.
  const bool focused = focusedField_ ? focused_ == &field : field.interactable();
  // The period is one second: at time 7.3 the caret shows, at 7.8 it does not.
  if (focused && std::fmod(time, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds) {
    const float caretWidth = std::max(1.0f, std::round(1.5f * scale.x));
    const float half = rect.height * kCaretHeight / 2;
    const float x = topLeft.x + std::round(block.width) + 1;
    Fill({x, rect.center().y - half}, {x + caretWidth, rect.center().y + half}, textColor);
  }
}

void UiPass::PaintText(const engine::Text& text, const ScreenRect& rect, Vector2 scale) {
  if (text.text().empty()) return;
  // A font size of 20 at a vertical scale of 1.5 asks for 30 pixels.
  const float pixelSize = static_cast<float>(text.fontSize()) * scale.y;
  if (pixelSize < 1) return;
  const GlyphAtlas* atlas = atlases_.ForSize(pixelSize);
  if (!atlas) return;
  const TextBlock block = LayOutText(DecodeUtf8(text.text()), *atlas, pixelSize, rect.width, TextAlign::Center);
  // Centred in height, so text taller than the rectangle spills out equally above and below.
  Vector2 topLeft{rect.x, rect.center().y + block.height / 2};
  // Rounding is for an atlas of exactly this size, whose glyphs then stay on whole pixels; scaled
  // text keeps its fractional position.
  if (static_cast<float>(atlas->pixelSize()) == pixelSize) topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
  PaintBlock(block, topLeft, text.color(), *atlas);
}

void UiPass::PaintBlock(const TextBlock& block, Vector2 topLeft, Color color, const GlyphAtlas& atlas) {
  const GLuint texture = AtlasTexture(atlas);
  for (const TextQuad& quad : block.quads) {
    // With the block's top at screen y 300, a glyph from 4 to 20 below it covers y 280 to 296.
    batch_->Quad({topLeft.x + quad.x0, topLeft.y - quad.y1}, {topLeft.x + quad.x1, topLeft.y - quad.y0},
                 {quad.u0, quad.v0}, {quad.u1, quad.v1}, color, texture);
  }
}

// Uploads an atlas on its first use and keeps the texture for the life of the pass. The key is the
// atlas's address, so an atlas must neither move nor change its coverage after it was first drawn.
GLuint UiPass::AtlasTexture(const GlyphAtlas& atlas) {
  auto found = atlasTextures_.find(&atlas);
  if (found == atlasTextures_.end()) {
    found =
        atlasTextures_.emplace(&atlas, GlTexture::FromCoverage(atlas.width(), atlas.height(), atlas.coverage())).first;
  }
  return found->second.id();
}

}  // namespace sdl
