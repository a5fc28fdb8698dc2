/*
 * Runs short touch scripts against a small world with one Fire button and one look zone, and
 * checks what a component would see of them. A probe samples both in its own Update, so its
 * vectors gain one entry per frame the script runs. Scripts meant to fail are checked by their
 * outcome instead, two of them by the exact report text.
 */
#include <gtest/gtest.h>

#include "app/script/ScriptContext.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchLookZone.h"
#include "engine/platform/Log.h"

namespace app {
namespace {

constexpr double kFrame = 0.1;

// Records, each frame, whether the Fire button was held and the look zone's delta.
class Probe : public engine::Component {
 public:
  void Update() override {
    const auto fire = world()->Subsystem<engine::TouchControls>().Button("Fire");
    held.push_back(fire.held);
    pressedFrames += fire.pressedThisFrame;
    releasedFrames += fire.releasedThisFrame;
    if (zone) looks.push_back(zone->lookDelta().x);
  }
  engine::Handle<engine::TouchLookZone> zone;
  std::vector<bool> held;
  std::vector<float> looks;
  int pressedFrames = 0;
  int releasedFrames = 0;
};

class TouchCommandsTest : public ::testing::Test {
 protected:
  TouchCommandsTest() {
    engine::GameObject* controls = world.CreateObject("TouchControls");
    world.CreateObject("FireButton", controls)->AddComponent<engine::TouchButton>("Fire");
    zone = world.CreateObject("LookZone", controls)->AddComponent<engine::TouchLookZone>();
    zone->smoothing = 0.5f;
    probe = world.CreateObject("Probe")->AddComponent<Probe>();
    probe->zone = zone;
  }
  ScriptOutcome Run(const std::string& text) { return ScriptRunner::FromText("touch.script", text).Run(context); }

  engine::LogCapture log;
  engine::World world;
  ScriptContext context{world, kFrame, nullptr, log};
  engine::TouchLookZone* zone = nullptr;
  Probe* probe = nullptr;
};

TEST_F(TouchCommandsTest, PressHoldAndReleaseWorkTheButtonFromTheNextFrame) {
  ASSERT_TRUE(Run("press Fire\nframes 2\nrelease Fire\nframes 1\nhold Fire 0.3\nframes 1").passed);
  // Two frames held from `frames 2`, one released, three that `hold` runs by itself (0.3 s at 0.1
  // s a frame), one released: seven entries.
  EXPECT_EQ(probe->held, (std::vector<bool>{true, true, false, true, true, true, false}));
  EXPECT_EQ(probe->pressedFrames, 2);
  EXPECT_EQ(probe->releasedFrames, 2);
}

TEST_F(TouchCommandsTest, DragMovesTheLookZoneForOneFrameScaledByItsSmoothing) {
  ASSERT_TRUE(Run("drag 10 -4\nframes 2").passed);
  // 10 times the smoothing of 0.5 gives 5, and the next frame reads 0 because the drag is not
  // carried over. The -4 goes unseen, as the probe keeps x only.
  EXPECT_EQ(probe->looks, (std::vector<float>{5, 0}));
}

TEST_F(TouchCommandsTest, UnknownButtonsMissingZonesAndBadArgumentsFail) {
  EXPECT_EQ(Run("press Jump").report, "script touch.script:1: press Jump: no active touch button \"Jump\"");
  EXPECT_FALSE(Run("hold Fire -1").passed);
  EXPECT_FALSE(Run("drag 1").passed);
  EXPECT_FALSE(Run("drag one 2").passed);
  // The next drag has valid arguments, so only the disabled zone can make it fail.
  zone->SetEnabled(false);
  EXPECT_EQ(Run("drag 1 2").report, "script touch.script:1: drag 1 2: no active touch look zone to drag");
}

}  // namespace
}  // namespace app
