#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Cameras.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "sdl/WindowSession.h"
#include "sdl/gl/Matrix4.h"
#include "tests/sdl/gl/OffscreenGl.h"

namespace sdl {
namespace {

using engine::ScreenRect;
using engine::Vector2;
using engine::Vector3;
using Pixel = std::array<int, 3>;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The showcase scene (content/scenes/Showcase.json) rendered offscreen at 1280x720 through the
// whole window path (window, renderer, RenderSystem, screenshot), then checked by simple
// statistics of the PNG. The PNG stays in REDOUBT_SCREENSHOT_DIR for a person to look at.
class ShowcaseScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseOffscreenVideo();
    content_.LoadCatalog();
    PictureSet pictures = PictureSet::Load(content_.root() / "pictures");
    pictures.AddSprites(content_.sprites());
    world_.Subsystem<engine::SceneManager>().Configure(content_, {});
    WindowOptions options;
    options.title = "Redoubt showcase";
    options.vsync = false;
    options.highDpi = false;
    session_ = WindowSession::Open(world_, options, {std::move(pictures)});
    if (!session_) {
      GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << (log_.Lines().empty() ? "" : log_.Lines().back());
    }
  }

  Pixel At(int x, int yUp) const {
    const unsigned char* p =
        &pixels_[(static_cast<std::size_t>(kHeight - 1 - yUp) * kWidth + static_cast<std::size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
  }
  // A point at fractions of a widget's rectangle.
  Pixel In(const char* path, float fx, float fy) const {
    const engine::GameObject* object = world_.Find(path);
    EXPECT_NE(object, nullptr) << path;
    const engine::CanvasLayout::Widget* widget = object ? session_->renderer().layout().Find(*object) : nullptr;
    EXPECT_NE(widget, nullptr) << path << " was not laid out";
    if (!widget) return {-1, -1, -1};
    const ScreenRect& rect = widget->rect;
    return At(static_cast<int>(rect.x + fx * rect.width), static_cast<int>(rect.y + fy * rect.height));
  }
  Vector2 ScreenPoint(Vector3 point) {
    const engine::Camera& camera = *world_.Subsystem<engine::Cameras>().Active();
    const engine::Transform& eye = camera.transform();
    const Matrix4 viewProjection = Matrix4::Perspective(camera.fieldOfView(), static_cast<float>(kWidth) / kHeight,
                                                        camera.nearClipPlane(), camera.farClipPlane()) *
                                   Matrix4::View(eye.position(), eye.rotation());
    const Vector3 clip = viewProjection.TransformPoint(point);
    return {(clip.x + 1) / 2 * kWidth, (clip.y + 1) / 2 * kHeight};
  }
  Pixel AtWorld(Vector3 point) {
    const Vector2 screen = ScreenPoint(point);
    return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static bool Near(Pixel actual, Pixel expected, int tolerance = 3) {
    for (int i = 0; i < 3; ++i) {
      if (std::abs(actual[i] - expected[i]) > tolerance) return false;
    }
    return true;
  }
  static int Brightness(Pixel pixel) { return pixel[0] + pixel[1] + pixel[2]; }

  engine::LogCapture log_;
  engine::ContentLibrary content_{REDOUBT_CONTENT_DIR};
  engine::World world_;
  std::unique_ptr<WindowSession> session_;
  std::vector<unsigned char> pixels_;
};

TEST_F(ShowcaseScreenshotTest, SoldiersCoverAndEveryWidgetKindShowInTheirPlaces) {
  ASSERT_TRUE(
      world_.Subsystem<engine::SceneManager>().LoadSceneFile(content_.root() / "scenes" / "Showcase.json", "Showcase"))
      << (log_.Lines().empty() ? "" : log_.Lines().back());
  std::filesystem::create_directories(REDOUBT_SCREENSHOT_DIR);
  const std::filesystem::path png = std::filesystem::path(REDOUBT_SCREENSHOT_DIR) / "showcase.png";
  std::filesystem::remove(png);
  LoopOptions loop;
  loop.frames = 3;  // the scene joins at the end of the first frame
  loop.fixedFrameSeconds = 1.0 / 60;
  loop.screenshot = png;
  ASSERT_EQ(session_->Run(loop), 0);

  int width = 0, height = 0, channels = 0;
  unsigned char* loaded = stbi_load(png.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(loaded, nullptr) << png << " is not a PNG";
  pixels_.assign(loaded, loaded + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  stbi_image_free(loaded);
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
  std::cout << "showcase screenshot: " << png.string() << "\n";

  // Not blank: many colours, and nothing of the magenta that only hidden things have.
  std::set<int> colours;
  int magenta = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Pixel p = At(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      if (p[0] > 150 && p[2] > 150 && p[1] < 60 && std::abs(p[0] - p[2]) < 40) ++magenta;
    }
  }
  EXPECT_GT(colours.size(), 500u);
  EXPECT_EQ(magenta, 0) << "a hidden shape or widget was drawn";

  // The camera's background above the far wall.
  EXPECT_TRUE(Near(At(460, 700), {143, 176, 212}));

  // Flat-coloured widgets show their colours where their rectangles are.
  EXPECT_TRUE(Near(In("HUD/StatusPanel/ReloadBar", 0.2f, 0.5f), {26, 204, 89})) << "the reload bar's filled part";
  EXPECT_FALSE(Near(In("HUD/StatusPanel/ReloadBar", 0.8f, 0.5f), {26, 204, 89}, 40)) << "and not beyond its fill";
  EXPECT_TRUE(Near(In("HUD/StatusPanel/HealthBar", 0.35f, 0.5f), {217, 41, 31})) << "health up to 70 of 100";
  EXPECT_TRUE(Near(In("HUD/StatusPanel/HealthBar", 0.85f, 0.5f), {26, 26, 26}));
  EXPECT_TRUE(Near(In("HUD/OptionsPanel/AutoAim", 0.5f, 0.5f), {38, 140, 242})) << "the toggle is on";
  EXPECT_TRUE(Near(In("HUD/OptionsPanel/NameField", 0.95f, 0.5f), {250, 250, 250})) << "the input field's box";
  EXPECT_TRUE(Near(In("HUD/OptionsPanel/Volume", 0.2f, 0.5f), {237, 158, 41})) << "the volume's fill";
  EXPECT_TRUE(Near(In("HUD/OptionsPanel/Volume", 0.55f, 0.5f), {242, 242, 242}, 6)) << "its handle at the value";
  EXPECT_TRUE(Near(In("HUD/PauseButton", 0.1f, 0.1f), {219, 219, 219})) << "a button without a picture";
  // The ring fills clockwise from the top, 65 %: its right side is drawn, its left is not.
  EXPECT_TRUE(Near(In("HUD/CooldownRing", 0.92f, 0.5f), {51, 217, 242}, 12));
  EXPECT_FALSE(Near(In("HUD/CooldownRing", 0.08f, 0.5f), {51, 217, 242}, 60));
  // The medkit button takes no presses and is dimmed: its white box is far from white.
  const Pixel medkitWhite = In("HUD/MedkitButton", 25.5f / 96, 1 - 50.5f / 96);
  EXPECT_LT(Brightness(medkitWhite), 3 * 200);
  EXPECT_GT(Brightness(In("HUD/GrenadeButton", 0.5f, 0.5f)), 0);
  // White text on the timer.
  int white = 0;
  for (float fx = 0; fx < 1; fx += 0.01f) {
    for (float fy = 0; fy < 1; fy += 0.02f) white += Brightness(In("HUD/Timer", fx, fy)) > 3 * 235;
  }
  EXPECT_GT(white, 40);

  // The shapes: a skin-coloured head, a red barrel, and a shadow that sets a pillar off the ground.
  const Pixel head = AtWorld({-2.5f, 1.6f, -1.3f});
  EXPECT_TRUE(head[0] > head[1] && head[1] > head[2] && head[0] > 120) << head[0] << " " << head[1] << " " << head[2];
  const Pixel barrel = AtWorld({0.3f, 0.5f, 2.6f});
  EXPECT_GT(barrel[0], barrel[1] * 2) << barrel[0] << " " << barrel[1] << " " << barrel[2];
  // The sun travels along (-0.41, -0.74, 0.53): the pillar's point 2.5 m up falls here.
  const Pixel shadow = AtWorld({-5.89f, 0, 7.79f});
  const Pixel sunlit = AtWorld({-4.7f, 0, 8.7f});
  EXPECT_LT(Brightness(shadow) * 10, Brightness(sunlit) * 7);
  EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
}

}  // namespace
}  // namespace sdl
