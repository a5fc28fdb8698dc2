/*
 * Loads real game scenes and presses the buttons on their notices and panels, to check that the
 * bindings stored in the scenes work. Panels are opened directly instead of through play, and
 * objects are found by their path below the canvas.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

class MenuNoticesTest : public testing::GameContent {
 protected:
  // Inactive objects included, which World::Find leaves out.
  engine::GameObject* Under(const std::string& path) {
    // The canvas itself must be active to be found. Null comes back when it or the path is
    // missing, so callers test the result before using it.
    engine::GameObject* canvas = world.Find("Canvas");
    return canvas ? canvas->FindChild(path) : nullptr;
  }
};

TEST_F(MenuNoticesTest, EachLowEnergyNoticeClosesWithItsOwnControl) {
  struct Case {
    std::string scene;
    std::string notice;
  };
  // The notice sits at a different depth in each scene, so the path is part of the case.
  for (const Case& c : {Case{"MainMenu", "LowPower"}, Case{"campaignMode", "MenuBoards/LowPower"}}) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(scenes.LoadScene(c.scene));
    // The scene arrives at the end of the first frame and starts in the second.
    world.Step(kFrame);
    world.Step(kFrame);
    engine::GameObject* notice = Under(c.notice);
    ASSERT_NE(notice, nullptr);
    // Opened by hand, so the test needs no low energy balance.
    notice->SetActive(true);
    engine::GameObject* close = Under(c.notice + "/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(notice->activeSelf());
  }
}

TEST_F(MenuNoticesTest, TheRewardedAdButtonsOfTheMenuLockAfterAPress) {
  ASSERT_TRUE(scenes.LoadScene("MainMenu"));
  world.Step(kFrame);
  world.Step(kFrame);
  for (const char* panel : {"PlayerMode", "LowPower"}) Under(panel)->SetActive(true);
  // Gives the objects just activated a frame to start before their buttons are pressed.
  world.Step(kFrame);
  for (const char* path : {"PlayerMode/EnergyAd", "PlayerMode/CoinsAd", "LowPower/EnergyAd"}) {
    SCOPED_TRACE(path);
    engine::GameObject* object = Under(path);
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<engine::Button>();
    button->Press();
    // Checked with no frame in between, so the button has to lock during the press itself and
    // cannot be pressed twice in a row.
    EXPECT_FALSE(button->interactable());
  }
}

}  // namespace
}  // namespace game
