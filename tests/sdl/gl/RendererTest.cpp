/*
 * Renders small scenes and widgets with the OpenGL renderer and compares pixels of the finished
 * frame with computed colours. One window and one renderer serve the whole suite, while each test
 * gets its own world, canvas and log. A test fills the world through the fixture's helpers, calls
 * Draw to step, render and read back, and then samples with At. Anything a test sets on the shared
 * renderer must be undone before it ends. Without a window or renderer the tests skip.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/Fog.h"
#include "engine/rendering/ImageFill.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/rendering/Sky.h"
#include "engine/rendering/SliderStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "sdl/gl/Matrix4.h"
#include "sdl/gl/Renderer.h"
#include "sdl/gl/Screenshot.h"
#include "tests/sdl/gl/OffscreenGl.h"

namespace sdl {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Pixel = std::array<int, 3>;

// Used for the window, the canvas resolution, the flip in At and the projection in ScreenPoint, so
// these stay in step.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A picture of two colours side by side, and one of two colours one above the other, to show
// which way round a texture lands.
PictureDescription TwoColours(const char* name, bool sideBySide) {
  PictureDescription picture;
  picture.name = name;
  picture.width = sideBySide ? 16 : 8;
  picture.height = sideBySide ? 8 : 16;
  PictureShape first;
  first.kind = PictureShape::Kind::Rect;
  first.size = {8, 8};
  first.color = sideBySide ? Color{1, 0, 0, 1} : Color::White();
  // The copy keeps the kind and the 8x8 size; only place and colour differ. Picture coordinates
  // run downwards, so {0, 8} puts the black square below the white one.
  PictureShape second = first;
  second.position = sideBySide ? Vector2{8, 0} : Vector2{0, 8};
  second.color = sideBySide ? Color{0, 0, 1, 1} : Color::Black();
  picture.shapes = {first, second};
  return picture;
}

// Draws small worlds into an offscreen window of 320x240 pixels and reads the pixels back. The
// canvases are made at that resolution, so canvas units are pixels.
class RendererTest : public ::testing::Test {
 protected:
  // Runs once before the first test. The pictures must be in the options before Create, as the
  // options are moved into it. If the window can't be opened, renderer_ stays null and SetUp skips
  // each test.
  static void SetUpTestSuite() {
    window_ = testing::OpenTestWindow(kWidth, kHeight).release();
    if (!window_) return;
    RendererOptions options;
    options.pictures.Add(TwoColours("halves", true));
    options.pictures.Add(TwoColours("top_white", false));
    renderer_ = Renderer::Create(std::move(options)).release();
  }
  static void TearDownTestSuite() {
    // The renderer goes before the window it was created under. Deleting null does nothing, so
    // this also holds when setup stopped early.
    delete renderer_;
    renderer_ = nullptr;
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
  }

  Bitmap Draw(Renderer* renderer = nullptr) {
    // Each call moves the world on by a sixtieth of a second before rendering, so input and
    // changes made since the last call take effect, and repeated calls count as successive frames.
    world.Step(1.0 / 60);
    (renderer ? renderer : renderer_)->Draw(world, kWidth, kHeight);
    std::optional<Bitmap> frame = ReadFrame();
    EXPECT_TRUE(frame);
    // A failed read fails the test but still returns a bitmap of full size, so that At stays in
    // range.
    return frame ? std::move(*frame) : Bitmap(kWidth, kHeight);
  }
  // Screen pixel (x, y) with y up, as widget rectangles are given.
  static Pixel At(const Bitmap& frame, float x, float y) {
    // Bitmap rows run from the top: y 0 reads row 239 and y 239 reads row 0. Fractions are cut
    // off, and the point must lie within the frame.
    const std::uint8_t* p = frame.At(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    return {p[0], p[1], p[2]};
  }
  static Pixel Rgb(Color color) {
    // Rounds to the nearest level: 0.3 * 255 = 76.5 becomes 77.
    return {static_cast<int>(std::lround(color.r * 255)), static_cast<int>(std::lround(color.g * 255)),
            static_cast<int>(std::lround(color.b * 255))};
  }
  static void ExpectNear(Pixel actual, Pixel expected, const char* what = "") {
    // Two levels of slack per channel absorb rounding in blending and in the conversion to bytes.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2) << what << ", channel " << i;
  }

  GameObject* Canvas() {
    // Made on first use, so a test without widgets has no canvas in its world.
    if (!canvas_) {
      canvas_ = world.CreateObject("Canvas");
      canvas_->AddComponent<engine::Canvas>()->SetReferenceResolution({kWidth, kHeight});
    }
    return canvas_;
  }
  // A widget whose bottom-left corner is at `x, y` on the screen.
  GameObject* Widget(const std::string& name, float x, float y, float width, float height,
                     GameObject* parent = nullptr) {
    GameObject* object = world.CreateObject(name, parent ? parent : Canvas());
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With both anchors and the pivot at the bottom-left, the anchored position is the offset from
    // the parent's corner. As the anchors coincide, the size delta is the full size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({width, height});
    return object;
  }
  engine::Image* FlatImage(const std::string& name, float x, float y, float width, float height, Color color) {
    // No sprite is set, so the rectangle shows the plain colour.
    auto* image = Widget(name, x, y, width, height)->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }
  // A sun shining down at 60 degrees towards +z on a wide ground, seen from +z looking back.
  engine::Camera* SunlitYard() {
    // Turned by 180 degrees and tilted 35 down, the camera looks towards -z. From a height of 5
    // the middle of its view meets the ground 5 / tan(35) = 7.1 further on, close to the origin
    // where the crates stand.
    engine::Camera* camera = MainCamera({0, 5, 7}, {35, 180, 0}, {0.5f, 0.6f, 0.7f, 1});
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({60, 0, 0});
    sun->AddComponent<engine::Light>();
    auto* plane = world.CreateObject("Ground")->AddComponent<engine::ShapeRenderer>();
    plane->SetShape(engine::PrimitiveShape::Plane);
    plane->SetSize({30, 0, 30});
    return camera;
  }

  engine::Camera* MainCamera(Vector3 position, Vector3 degrees, Color background) {
    GameObject* object = world.CreateObject("Main Camera");
    // The tag marks this camera as the main one; a camera without it is drawn by taking over.
    object->SetTag("MainCamera");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(degrees);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(background);
    return camera;
  }
  // Where a point of the world lands on the screen of the active main camera.
  static Vector2 ScreenPoint(const engine::Camera& camera, Vector3 point) {
    const engine::Transform& eye = camera.transform();
    // Read from right to left: the view matrix brings the point before the camera, then the
    // projection is applied. The aspect ratio must be that of the frame, or x would be off.
    const Matrix4 viewProjection = Matrix4::Perspective(camera.fieldOfView(), static_cast<float>(kWidth) / kHeight,
                                                        camera.nearClipPlane(), camera.farClipPlane()) *
                                   Matrix4::View(eye.position(), eye.rotation());
    const Vector3 clip = viewProjection.TransformPoint(point);
    // Maps -1..1 to pixels with y up, as At expects: 0 gives x 160, the middle. The point must lie
    // in front of the camera and within its view.
    return {(clip.x + 1) / 2 * kWidth, (clip.y + 1) / 2 * kHeight};
  }
  // Ranges from 0 for black to 765 for white.
  static int Brightness(Pixel pixel) { return pixel[0] + pixel[1] + pixel[2]; }

  static Window* window_;
  static Renderer* renderer_;
  // The test framework builds a new fixture object for each test, so the log and the world start
  // empty, unlike the two statics above.
  engine::LogCapture log;
  engine::World world;
  GameObject* canvas_ = nullptr;
};

Window* RendererTest::window_ = nullptr;
Renderer* RendererTest::renderer_ = nullptr;

TEST_F(RendererTest, ImagesAreTintedAndBlendedInHierarchyOrder) {
  FlatImage("Red", 20, 20, 100, 60, {1, 0, 0, 1});
  // Made second, so it must be blended over the red image where they overlap, from (60, 40) to
  // (120, 80). In the opposite order the pixel at (100, 60) would be pure red.
  FlatImage("HalfGreen", 60, 40, 100, 60, {0, 1, 0, 0.5f});
  const Bitmap frame = Draw();
  ExpectNear(At(frame, 5, 5), {0, 0, 0});
  ExpectNear(At(frame, 30, 30), {255, 0, 0});
  ExpectNear(At(frame, 100, 60), {128, 128, 0}, "half green over red");
  ExpectNear(At(frame, 150, 90), {0, 128, 0}, "half green over the black background");
}

TEST_F(RendererTest, SpritesLandUprightAndUnmirrored) {
  // Both pictures are stretched to 100x100, so their colours meet at 50; the samples lie well to
  // either side. A mirrored or upside-down texture would swap the expected colours.
  Widget("Halves", 0, 0, 100, 100)->AddComponent<engine::Image>()->SetSprite({"halves", {16, 8}});
  Widget("TopWhite", 200, 0, 100, 100)->AddComponent<engine::Image>()->SetSprite({"top_white", {8, 16}});
  const Bitmap frame = Draw();
  ExpectNear(At(frame, 10, 50), {255, 0, 0}, "the picture's left is on the left");
  ExpectNear(At(frame, 90, 50), {0, 0, 255});
  ExpectNear(At(frame, 250, 90), {255, 255, 255}, "the picture's top is at the top");
  ExpectNear(At(frame, 250, 10), {0, 0, 0});
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RendererTest, AFilledImageShowsItsFractionFromItsOrigin) {
  struct Case {
    const char* what;
    engine::FillMethod method;
    engine::FillOrigin origin;
    bool clockwise;
    float amount;
    Vector2 filled, empty;  // fractions of the rectangle, y up
  };
  using engine::FillMethod;
  using engine::FillOrigin;
  // Each case names one point that must be filled and one that must not. A quarter from the left
  // fills x 60 to 110 of the rectangle: the samples fall at 80 and 140. Three quarters clockwise
  // from the right pass through the bottom right, bottom left and top left, leaving the top right
  // empty.
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
      {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
      {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
      {"radial from the top, clockwise",
       FillMethod::Radial360,
       FillOrigin::Top,
       true,
       0.25f,
       {0.75f, 0.75f},
       {0.25f, 0.75f}},
      {"radial from the top, anticlockwise",
       FillMethod::Radial360,
       FillOrigin::Top,
       false,
       0.25f,
       {0.25f, 0.75f},
       {0.75f, 0.75f}},
      {"radial from the right, three quarters",
       FillMethod::Radial360,
       FillOrigin::Right,
       true,
       0.75f,
       {0.25f, 0.75f},
       {0.75f, 0.75f}},
  };
  const engine::ScreenRect rect{60, 20, 200, 200};
  engine::Image* image = FlatImage("Fill", rect.x, rect.y, rect.width, rect.height, {1, 1, 0, 1});
  auto* fill = image->gameObject().AddComponent<engine::ImageFill>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four settings are written for each case, so nothing carries over from the one before on
    // the shared image.
    fill->SetFillMethod(c.method);
    fill->SetFillOrigin(c.origin);
    fill->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    const Bitmap frame = Draw();
    ExpectNear(At(frame, rect.x + c.filled.x * rect.width, rect.y + c.filled.y * rect.height), {255, 255, 0});
    ExpectNear(At(frame, rect.x + c.empty.x * rect.width, rect.y + c.empty.y * rect.height), {0, 0, 0});
  }
  image->SetFillAmount(0);
  // The last case's radial fill is still set, and it covered this bottom-left point, so the zero
  // amount alone must empty it.
  ExpectNear(At(Draw(), rect.x + 10, rect.y + 10), {0, 0, 0}, "nothing of an empty fill");
}

TEST_F(RendererTest, AFillCutsThePictureInsteadOfSqueezingIt) {
  auto* image = Widget("Halves", 0, 0, 200, 100)->AddComponent<engine::Image>();
  image->SetSprite({"halves", {16, 8}});
  // Half of 200 leaves x 0 to 100, just the red half. If the picture were squeezed into that
  // width, blue would start at 50 and show at 90.
  image->SetFillAmount(0.5f);
  const Bitmap frame = Draw();
  ExpectNear(At(frame, 10, 50), {255, 0, 0});
  ExpectNear(At(frame, 90, 50), {255, 0, 0}, "the shown half is the picture's red half");
  ExpectNear(At(frame, 150, 50), {0, 0, 0});
}

TEST_F(RendererTest, ButtonsAreTintedByTheirState) {
  Widget("Normal", 10, 10, 80, 60)->AddComponent<engine::Button>();
  Widget("Disabled", 110, 10, 80, 60)->AddComponent<engine::Button>()->SetInteractable(false);
  Widget("Held", 210, 10, 80, 60)->AddComponent<engine::Button>();
  auto& input = world.Subsystem<engine::Input>();
  // The middle of the button named Held, in screen pixels with y up. The input must be given
  // before Draw, whose step lets the button react to it.
  input.PointerMoved({250, 40});
  input.PointerDown();
  const Bitmap frame = Draw();
  const int panel = 219;  // 0.86
  ExpectNear(At(frame, 50, 40), {panel, panel, panel});
  // The panel's 0.86 times the tint's 0.78, halved by blending over black: about 86. The held
  // button has the same tint but stays opaque, at about 171.
  const int dimmed = static_cast<int>(std::lround(0.86 * 0.78 * 0.5 * 255));
  ExpectNear(At(frame, 150, 40), {dimmed, dimmed, dimmed}, "half seen, over black");
  const int held = static_cast<int>(std::lround(0.86 * 0.78 * 255));
  ExpectNear(At(frame, 250, 40), {held, held, held});

  input.PointerUp();
  // The pointer still rests on the button, so it must return to the normal tint on release alone.
  ExpectNear(At(Draw(), 250, 40), {panel, panel, panel}, "let go");
}

TEST_F(RendererTest, HiddenWidgetsAndTheirChildrenAreNotDrawn) {
  engine::Image* hidden = FlatImage("Hidden", 0, 0, 100, 100, {1, 1, 1, 1});
  Widget("Child", 10, 10, 20, 20, &hidden->gameObject())->AddComponent<engine::Image>();
  hidden->gameObject().SetActive(false);
  FlatImage("Disabled", 150, 0, 100, 100, {1, 1, 1, 1})->SetEnabled(false);
  GameObject* otherCanvas = world.CreateObject("Menu");
  otherCanvas->AddComponent<engine::Canvas>()->SetEnabled(false);
  Widget("OnADisabledCanvas", 0, 150, 300, 80, otherCanvas)->AddComponent<engine::Image>();
  const Bitmap frame = Draw();
  // One point for each way of hiding: an inactive object, the child of one, a disabled image
  // component, and a widget on a disabled canvas.
  for (const Vector2 point : {Vector2{50, 50}, Vector2{20, 20}, Vector2{200, 50}, Vector2{150, 190}}) {
    ExpectNear(At(frame, point.x, point.y), {0, 0, 0});
  }
}

TEST_F(RendererTest, TextIsDrawnCentredInItsRectangleOnly) {
  GameObject* label = Widget("Label", 60, 80, 200, 80);
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("Redoubt");
  text->SetFontSize(32);
  text->SetColor(Color::White());
  const Bitmap frame = Draw();
  int inside = 0, outside = 0;
  double columnSum = 0, rowSum = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Counts nearly white pixels only, leaving out the smoothed edges of the letters.
      if (Brightness(At(frame, static_cast<float>(x), static_cast<float>(y))) < 600) continue;
      const bool within = x >= 60 && x < 260 && y >= 80 && y < 160;
      (within ? inside : outside) += 1;
      columnSum += x;
      rowSum += y;
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  // The average column and row of the bright pixels must be near the rectangle's middle, (160,
  // 120). The sums include bright pixels outside too, so the averages mean something only while
  // outside is 0.
  EXPECT_NEAR(columnSum / inside, 160, 6);
  EXPECT_NEAR(rowSum / inside, 120, 8);
}

TEST_F(RendererTest, SlidersTogglesAndInputFieldsDrawTheirState) {
  GameObject* bar = Widget("Bar", 10, 200, 200, 20);
  // A quarter of the bar's 200 pixels is filled, x 10 to 60: 20 lies in the fill and 150 in the
  // background.
  bar->AddComponent<engine::Slider>()->SetValue(0.25f);
  auto* style = bar->AddComponent<engine::SliderStyle>();
  style->SetBackgroundColor({0, 0, 1, 1});
  style->SetFillColor({1, 0, 0, 1});
  GameObject* plainBar = Widget("PlainBar", 10, 160, 200, 20);
  // Has no SliderStyle component, so the default colours must be used. The sample at x 200 is near
  // the right end, where only a full bar reaches.
  plainBar->AddComponent<engine::Slider>()->SetValue(1);
  Widget("On", 10, 100, 40, 40)->AddComponent<engine::Toggle>()->SetIsOn(true);
  Widget("Off", 60, 100, 40, 40)->AddComponent<engine::Toggle>();
  auto* field = Widget("Name", 10, 20, 300, 50)->AddComponent<engine::InputField>();
  field->SetText("Ace");

  const Bitmap frame = Draw();
  ExpectNear(At(frame, 20, 210), {255, 0, 0}, "filled up to a quarter");
  ExpectNear(At(frame, 150, 210), {0, 0, 255});
  ExpectNear(At(frame, 200, 170), Rgb(engine::SliderStyle::kDefaultFill), "a full bar in the default style");
  ExpectNear(At(frame, 30, 120), {38, 140, 242}, "the check of a toggle that is on");
  ExpectNear(At(frame, 80, 120), {245, 245, 245}, "the empty box of one that is off");
  ExpectNear(At(frame, 300, 45), {250, 250, 250}, "the field's box beyond its text");
  int dark = 0;
  for (int x = 12; x < 80; ++x) {
    // Each comparison adds 0 or 1. The range covers the left end of the field, where the text
    // starts, inside its edges.
    for (int y = 25; y < 65; ++y) dark += Brightness(At(frame, static_cast<float>(x), static_cast<float>(y))) < 200;
  }
  EXPECT_GT(dark, 40) << "the typed text and the caret";
}

TEST_F(RendererTest, TheCaretBlinksInTheFocusedFieldOnly) {
  Widget("First", 10, 150, 300, 50)->AddComponent<engine::InputField>();
  auto* second = Widget("Second", 10, 50, 300, 50)->AddComponent<engine::InputField>();
  // Counts dark pixels of one field, two pixels in from its edges. Both fields are empty, so the
  // caret is what this finds.
  const auto darkIn = [](const Bitmap& frame, float bottom) {
    int dark = 0;
    for (int x = 12; x < 308; ++x) {
      for (int y = 2; y < 48; ++y) {
        dark += Brightness(At(frame, static_cast<float>(x), bottom + static_cast<float>(y))) < 200;
      }
    }
    return dark;
  };
  const Bitmap unfocused = Draw();
  EXPECT_GT(darkIn(unfocused, 150), 0) << "without a focus every field shows its caret";
  EXPECT_GT(darkIn(unfocused, 50), 0);

  renderer_->SetFocusedField([&] { return second; });
  const Bitmap focused = Draw();
  // The renderer outlives this test and the callback refers to a local variable, so it must be
  // cleared right after the frame is drawn.
  renderer_->SetFocusedField({});
  EXPECT_EQ(darkIn(focused, 150), 0);
  EXPECT_GT(darkIn(focused, 50), 20);

  // With the step inside the next Draw this makes 36 steps, 0.6 seconds after the frame that
  // showed the caret.
  for (int frame = 0; frame < 35; ++frame) world.Step(1.0 / 60);
  renderer_->SetFocusedField([&] { return second; });
  const Bitmap blinked = Draw();
  renderer_->SetFocusedField({});
  EXPECT_EQ(darkIn(blinked, 50), 0) << "half a second later the caret is off";
}

TEST_F(RendererTest, ShapesAreLitByTheSunAndHiddenWithTheirObject) {
  const Color sky{0.2f, 0.3f, 0.4f, 1};
  // Looks along +z from 5 units away, so the crate at the origin covers the middle of the frame
  // and the corners show the background.
  MainCamera({0, 0, -5}, {0, 0, 0}, sky);
  GameObject* crate = world.CreateObject("Crate");
  crate->AddComponent<engine::ShapeRenderer>()->SetSize({2, 2, 2});
  // Drawn before the sun is created, to give a base for the comparison below.
  const Pixel unlit = At(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(Brightness(unlit), 150) << "sky and ground light alone show the shape";

  GameObject* sun = world.CreateObject("Sun");
  sun->AddComponent<engine::Light>();  // shining along +z, onto the face the camera sees
  const Bitmap lit = Draw();
  EXPECT_GT(Brightness(At(lit, kWidth / 2, kHeight / 2)), Brightness(unlit) + 150);
  ExpectNear(At(lit, 5, 5), Rgb(sky));

  crate->SetActive(false);
  // With its object inactive the crate must vanish and the sky show in its place.
  ExpectNear(At(Draw(), kWidth / 2, kHeight / 2), Rgb(sky));
}

TEST_F(RendererTest, ACameraThatTakesOverDrawsInsteadOfTheMainOne) {
  MainCamera({0, 0, -5}, {0, 0, 0}, {0.2f, 0.3f, 0.4f, 1});
  GameObject* bulletCamera = world.CreateObject("BulletCamera");
  auto* camera = bulletCamera->AddComponent<engine::Camera>();
  camera->SetBackgroundColor({0.8f, 0.1f, 0.1f, 1});
  // Both cameras are active now. At the corner the frame shows just the background colour, which
  // tells which of the two was used.
  camera->SetTakeOver(true);
  ExpectNear(At(Draw(), 5, 5), {204, 26, 26});
  camera->SetEnabled(false);
  ExpectNear(At(Draw(), 5, 5), {51, 77, 102});
}

TEST_F(RendererTest, ACrateCastsItsShadowAwayFromTheSun) {
  // The sun shines down at 60 degrees towards +z; the camera looks back from +z, so the shadow lies
  // between it and the crate.
  engine::Camera* camera = SunlitYard();
  GameObject* crate = world.CreateObject("Crate");
  crate->transform().SetPosition({0, 1.5f, 0});
  crate->AddComponent<engine::ShapeRenderer>();

  const Bitmap frame = Draw();
  // 1.5 / tan(60) is about 0.87: the ray through the crate's centre meets the ground there.
  const float reach = 1.5f / std::tan(60 * 3.14159265f / 180);  // how far along z the sun carries the crate's centre
  const Vector2 shadow = ScreenPoint(*camera, {0, 0, reach});
  // The same depth but 3 units aside, so the two points differ little except for the shadow.
  const Vector2 sunlit = ScreenPoint(*camera, {3, 0, reach});
  // In whole numbers, the shadow must be darker than 70% of the sunlit ground.
  EXPECT_LT(Brightness(At(frame, shadow.x, shadow.y)) * 10, Brightness(At(frame, sunlit.x, sunlit.y)) * 7);
}

// Shadows of shapes that stand still are kept from frame to frame: a crate moved after that casts
// its shadow where it now stands, and none where it stood.
TEST_F(RendererTest, ACrateMovedAfterStandingStillTakesItsShadowAlong) {
  engine::Camera* camera = SunlitYard();
  GameObject* crate = world.CreateObject("Crate");
  crate->transform().SetPosition({-1.5f, 1.5f, 0});
  crate->AddComponent<engine::ShapeRenderer>();
  const float reach = 1.5f / std::tan(60 * 3.14159265f / 180);
  // Both points lie where the sun carries the crate's centre, once for each of its two places.
  const Vector2 before = ScreenPoint(*camera, {-1.5f, 0, reach});
  const Vector2 after = ScreenPoint(*camera, {1.5f, 0, reach});

  Bitmap frame = Draw();
  // Enough unchanged frames for the crate to count as standing still, so its shadow is a kept one
  // when it moves.
  for (int i = 0; i < 12; ++i) frame = Draw();
  EXPECT_LT(Brightness(At(frame, before.x, before.y)) * 10, Brightness(At(frame, after.x, after.y)) * 7);
  crate->transform().SetPosition({1.5f, 1.5f, 0});
  frame = Draw();
  // Checked on the first frame after the move: a kept shadow drawn once more would fail here.
  EXPECT_LT(Brightness(At(frame, after.x, after.y)) * 10, Brightness(At(frame, before.x, before.y)) * 7);
}

TEST_F(RendererTest, TheScenesSkyShadesUpwardsAndItsFogHidesDistantShapes) {
  MainCamera({0, 0, 0}, {0, 0, 0}, {0.2f, 0.3f, 0.4f, 1});
  // Replaces the camera's own background colour, which appears in none of the samples below.
  auto* sky = world.CreateObject("Sky")->AddComponent<engine::Sky>();
  sky->SetHorizonColor({0.9f, 0.8f, 0.6f, 1});
  sky->SetZenithColor({0.1f, 0.2f, 0.8f, 1});
  const Bitmap open = Draw();
  ExpectNear(At(open, kWidth / 2, 2), Rgb({0.9f, 0.8f, 0.6f, 1}), "below the horizon");
  ExpectNear(At(open, kWidth / 2, kHeight / 2), Rgb({0.9f, 0.8f, 0.6f, 1}), "at the horizon");
  // The top edge of a 60 degree view looks 30 degrees up: halfway to the zenith's colour.
  ExpectNear(At(open, kWidth / 2, kHeight - 1), Rgb({0.5f, 0.5f, 0.7f, 1}), "at the top");

  GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({0, 0, 30});
  wall->AddComponent<engine::ShapeRenderer>()->SetSize({10, 10, 1});
  const Pixel clear = At(Draw(), kWidth / 2, kHeight / 2);
  // 230 and 153 are the red and blue of the horizon behind the wall. Their summed difference tells
  // the wall from the sky; if haze had hidden it, the sum would be near 0.
  EXPECT_GT(std::abs(clear[0] - 230) + std::abs(clear[2] - 153), 40) << "the default haze leaves the wall seen";
  auto* fog = world.CreateObject("Fog")->AddComponent<engine::Fog>();
  // The wall's near face is 29.5 units away, and at this density nothing of its own colour may
  // remain.
  fog->SetDensity(1);
  fog->SetColor({0.3f, 0.6f, 0.3f, 1});
  ExpectNear(At(Draw(), kWidth / 2, kHeight / 2), Rgb({0.3f, 0.6f, 0.3f, 1}), "deep in the fog");
}

TEST_F(RendererTest, AReducedWorldScaleKeepsShapesInPlaceAndWidgetsSharp) {
  RendererOptions options;
  options.worldScale = 0.5f;
  // A second renderer beside the shared one. It is destroyed at the end of the test, before the
  // suite closes the window.
  const std::unique_ptr<Renderer> half = Renderer::Create(std::move(options));
  ASSERT_TRUE(half);
  MainCamera({0, 0, -5}, {0, 0, 0}, {0.2f, 0.3f, 0.4f, 1});
  world.CreateObject("Sun")->AddComponent<engine::Light>();
  world.CreateObject("Crate")->AddComponent<engine::ShapeRenderer>()->SetSize({2, 2, 2});
  // Odd position and size keep its edges off the two-pixel blocks of a half-scale picture, so a
  // widget drawn at that scale would miss or smear its corners. It covers pixels 11 to 17.
  FlatImage("Marker", 11, 11, 7, 7, {1, 0, 0, 1});

  const Bitmap full = Draw();
  const Bitmap scaled = Draw(half.get());
  // The first point is the crate's middle, the second lies about 8 pixels beyond its right edge,
  // so a shifted or wrongly sized world would show there.
  for (const Vector2 point : {Vector2{kWidth / 2, kHeight / 2}, Vector2{kWidth / 2 + 60, kHeight / 2}}) {
    ExpectNear(At(scaled, point.x, point.y), At(full, point.x, point.y), "the crate and the sky behind it");
  }
  ExpectNear(At(scaled, 11, 11), {255, 0, 0}, "the widget's corner pixel");
  ExpectNear(At(scaled, 17, 17), {255, 0, 0}, "the widget's far corner pixel");
  ExpectNear(At(scaled, 18, 18), At(full, 18, 18), "just beyond the widget");

  RendererOptions refused;
  refused.worldScale = 0;
  // A scale of 0 must not prevent a renderer from being made; it costs one log line. As the count
  // covers the whole test, the scale of 0.5 must have been accepted without one.
  EXPECT_TRUE(Renderer::Create(std::move(refused)));
  EXPECT_EQ(log.Count("3D scale"), 1);
}

}  // namespace
}  // namespace sdl
