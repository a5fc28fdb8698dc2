/*
 * Checks that a PanelSwitch turns its panel on with Show and off with Hide, and that a Hide
 * without a panel logs one line naming the object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/menu/PanelSwitch.h"

namespace game {
namespace {

TEST(PanelSwitchTest, ShowsAndHidesItsPanelAndLogsOnceWhenItHasNone) {
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* panel = world.CreateObject("Notice");
  panel->SetActive(false);
  auto* control = world.CreateObject("Close")->AddComponent<PanelSwitch>();
  control->panel = panel;
  control->Show();
  EXPECT_TRUE(panel->activeSelf());
  control->Hide();
  EXPECT_FALSE(panel->activeSelf());

  control->panel = nullptr;
  control->Hide();
  // The whole log is compared, so the calls made with a panel must have logged nothing.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"PanelSwitch on Close: no panel set"});
}

}  // namespace
}  // namespace game
