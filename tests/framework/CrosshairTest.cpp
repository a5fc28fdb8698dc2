/*
 * Checks where a Crosshair puts itself on the screen, how it tints its Image and what disabling it
 * does. The fixture builds a canvas with one crosshair fed by the player scene's input; each test
 * then changes the camera, colour or enabled state and runs frames. A subclass notes every
 * placement from the hook, so the length of its list counts the passes that placed the crosshair.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Crosshair.h"
#include "tests/framework/PlayerScene.h"

namespace framework {
namespace {

// Tints itself red in the hook after placing, as a game marking an enemy under it would, and
// notes where it stood then.
class MarkingCrosshair : public Crosshair {
 public:
  bool markRed = false;
  std::vector<engine::Vector2> placedAt;

 protected:
  void OnCrosshairPlaced() override {
    placedAt.push_back(screenPoint());
    // The present alpha is passed back in, so the hook changes the hue without undoing a
    // transparency set earlier.
    if (markRed) SetColor({1, 0, 0, color().a});
  }
};

class CrosshairTest : public testing::PlayerScene<> {
 protected:
  CrosshairTest() {
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* object = world.CreateObject("Crosshair", canvas);
    rect = object->AddComponent<engine::RectTransform>();
    image = object->AddComponent<engine::Image>();
    // The Image goes on first because a crosshair logs a missing one as soon as it is added, as
    // the last test shows.
    crosshair = object->AddComponent<MarkingCrosshair>();
    crosshair->SetInput(input);
  }

  engine::RectTransform* rect = nullptr;
  engine::Image* image = nullptr;
  MarkingCrosshair* crosshair = nullptr;
};

TEST_F(CrosshairTest, ItSitsAtTheScreenPointOfTheAim) {
  PlaceBox("Wall", {0, 0, 10});
  Frames(1);
  EXPECT_EQ(crosshair->screenPoint(), (engine::Vector2{0.5f, 0.5f})) << "the aim runs along the camera's view";
  EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rect->anchorMax(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(crosshair->placedAt.size(), 1u) << "the hook runs once a pass, after placing";
}

// Seen by a second camera turned 10 degrees right (60 degree view, 16:9), the aim point straight
// ahead lies left of centre by tan 10 / (tan 30 * 16/9) of the half width, and level.
TEST_F(CrosshairTest, AnotherCameraSeesTheAimOffCentre) {
  PlaceBox("Wall", {0, 0, 10});
  engine::GameObject* other = world.CreateObject("Other");
  // Standing on the aim line makes the distance to the aim point cancel out, leaving only the 10
  // degree turn to shift it.
  other->transform().SetPosition({0, kEyeHeight, kCameraBack});
  other->transform().SetRotation(engine::Quaternion::Euler(0, 10, 0));
  crosshair->SetCamera(other->AddComponent<engine::Camera>());
  Frames(1);
  // tan 10 is 0.1763 and tan 30 * 16/9 is 1.0264, a ratio of 0.1718; half of that taken from 0.5
  // gives 0.4141.
  EXPECT_NEAR(crosshair->screenPoint().x, 0.41410f, 1e-4f);
  EXPECT_NEAR(crosshair->screenPoint().y, 0.5f, 1e-5f);
  EXPECT_NEAR(rect->anchorMin().x, 0.41410f, 1e-4f);
}

TEST_F(CrosshairTest, ItKeepsItsPlaceWhenTheAimIsBehindTheCamera) {
  engine::GameObject* other = world.CreateObject("Other");
  other->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
  // From z 100 this camera looks back towards the origin, so an aim point beyond z 100 is behind
  // it.
  other->transform().SetPosition({0, kEyeHeight, 100});
  crosshair->SetCamera(other->AddComponent<engine::Camera>());
  Frames(1);
  // With no wall placed the aim runs far out; this guards the premise that the point really is
  // behind the camera.
  ASSERT_GT(input->aimPoint().z, 100);
  EXPECT_EQ(crosshair->screenPoint(), (engine::Vector2{0.5f, 0.5f}));
}

TEST_F(CrosshairTest, TheTintAndItsTransparencyAreSetEachPass) {
  crosshair->SetColor({1, 1, 1, 0.4f});
  // No frame has run yet: SetColor must reach the image at once.
  EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 0.4f}));
  crosshair->markRed = true;
  Frames(1);
  EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 0.4f})) << "the hook's tint keeps the transparency";
  crosshair->markRed = false;
  crosshair->SetColor({1, 1, 1, 0.4f});
  Frames(1);
  EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 0.4f}));
}

TEST_F(CrosshairTest, DisabledItIsHiddenAndNotPlaced) {
  Frames(1);
  crosshair->SetEnabled(false);
  EXPECT_FALSE(image->enabled());
  // Three frames while disabled must add nothing to the one placement already noted; the frame
  // after enabling adds the second.
  Frames(3);
  EXPECT_EQ(crosshair->placedAt.size(), 1u);
  crosshair->SetEnabled(true);
  EXPECT_TRUE(image->enabled());
  Frames(1);
  EXPECT_EQ(crosshair->placedAt.size(), 2u);
}

TEST_F(CrosshairTest, ACrosshairWithoutAnImageSaysSo) {
  engine::LogCapture log;
  world.CreateObject("Bare")->AddComponent<Crosshair>();
  EXPECT_TRUE(log.Contains("Crosshair on Bare has no Image to draw"));
  // A pass must also get through without an Image to tint.
  Frames(1);
}

}  // namespace
}  // namespace framework
