/*
 * Checks the overlay that shows the average frame time: that it stays hidden until toggled, lands
 * in the top left corner above the other canvases, and averages recent frames. Toggle shows or
 * hides its object in the world, where the canvas layout picks it up, while AddFrame feeds the
 * times from which the text is made.
 */
#include <gtest/gtest.h>

#include "app/FrameTimeOverlay.h"
#include "engine/core/World.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/CanvasLayout.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

TEST(FrameTimeOverlayTest, HiddenUntilToggledThenTopLeftAboveTheScene) {
  engine::World world;
  FrameTimeOverlay overlay(world);
  // A scene's canvas, made later and so later in hierarchy order.
  engine::GameObject* sceneCanvas = world.CreateObject("Canvas");
  // A high order on top of the later creation, so the overlay cannot come out last by chance.
  sceneCanvas->AddComponent<engine::Canvas>()->SetSortingOrder(100);
  world.CreateObject("Title", sceneCanvas)->AddComponent<engine::Text>()->SetText("Welcome");
  world.Step(1.0 / 60);
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(world.Find("FrameTimeOverlay"), nullptr) << "hidden objects are not found";

  overlay.Toggle();
  EXPECT_TRUE(overlay.shown());
  const engine::GameObject* text = world.Find("FrameTimeOverlay/Text");
  ASSERT_NE(text, nullptr);
  engine::CanvasLayout layout;
  // The layout is a picture of the world at this moment, which is why it is built again after the
  // second toggle.
  layout.Build(world, {1280, 720});
  const engine::CanvasLayout::Widget* widget = layout.Find(*text);
  ASSERT_NE(widget, nullptr);
  EXPECT_LT(widget->rect.x, 40);
  // On a screen 720 high, an upper edge above 680 lies within 40 pixels of the top.
  EXPECT_GT(widget->rect.y + widget->rect.height, 680) << "y grows upwards: the top of the screen";
  EXPECT_EQ(layout.widgets().back().object, text) << "drawn after the scene's canvas";

  overlay.Toggle();
  EXPECT_FALSE(overlay.shown());
  layout.Build(world, {1280, 720});
  EXPECT_EQ(layout.Find(*text), nullptr);
}

TEST(FrameTimeOverlayTest, ShowsTheMeanOfTheLastFramesInMilliseconds) {
  engine::World world;
  FrameTimeOverlay overlay(world);
  EXPECT_EQ(overlay.text(), "");
  overlay.AddFrame(0.010);
  EXPECT_EQ(overlay.text(), "10.0 ms per frame");
  // (10 + 20) / 2 = 15 milliseconds.
  overlay.AddFrame(0.020);
  EXPECT_EQ(overlay.text(), "15.0 ms per frame");
  overlay.AddFrame(-1);
  EXPECT_EQ(overlay.text(), "15.0 ms per frame") << "a time that cannot be is left out";
  // As many frames as the overlay averages over, so the 10 and 20 from before are pushed out
  // completely; one of them left behind would raise the mean.
  for (std::size_t i = 0; i < FrameTimeOverlay::kFrames; ++i) overlay.AddFrame(0.004);
  EXPECT_EQ(overlay.text(), "4.0 ms per frame") << "older frames drop out";
}

}  // namespace
}  // namespace app
