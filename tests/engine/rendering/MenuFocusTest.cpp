/*
 * Checks moving a menu's focus by direction and pressing the focused widget. Move rebuilds the
 * layout and hands it to the MenuFocus subsystem, which picks among the widgets that can be
 * clicked; Confirm then presses the one in focus. Button listeners add their names to a shared
 * list, so the tests can tell which button was pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/CanvasLayout.h"
#include "engine/rendering/MenuFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// A 1280x720 canvas with a grid of buttons placed by their centres:
//
//   TopLeft (300, 600)    TopRight (900, 600)
//   MidLeft (300, 360)    MidRight (1000, 330)
//                Bottom (600, 120)
class MenuFocusTest : public ::testing::Test {
 protected:
  MenuFocusTest() {
    canvas->AddComponent<Canvas>()->SetReferenceResolution({1280, 720});
    for (const auto& [name, centre] : std::vector<std::pair<std::string, Vector2>>{
             {"TopLeft", {300, 600}}, {"TopRight", {900, 600}}, {"MidLeft", {300, 360}},
             {"MidRight", {1000, 330}}, {"Bottom", {600, 120}}}) {
      AddButton(name, centre);
    }
  }

  GameObject* Widget(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
    GameObject* object = world.CreateObject(name, parent ? parent : canvas);
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors at the parent's bottom-left corner make the position count from there. With a
    // parent other than the canvas it is relative to that parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    return object;
  }

  Button* AddButton(const std::string& name, Vector2 centre) {
    auto* button = Widget(name, centre, {160, 60})->AddComponent<Button>();
    // The name is captured by value, because the listener outlives the string passed in.
    button->AddListener([this, name] { pressed.push_back(name); });
    return button;
  }

  void Move(Vector2 direction) {
    // Built anew before each move, so widgets added, hidden or destroyed since the last one are
    // taken into account.
    layout.Build(world, {1280, 720});
    focus.Move(direction, layout);
  }

  std::string Focused() {
    const GameObject* object = focus.focused();
    return object ? object->name() : "";
  }

  LogCapture log;
  // The canvas and focus members below are initialised from the world, so it must be declared
  // before them.
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  CanvasLayout layout;
  MenuFocus& focus = world.Subsystem<MenuFocus>();
  std::vector<std::string> pressed;
};

TEST_F(MenuFocusTest, StartsAtTheTopLeftAndMovesToTheNearestWidgetThatWay) {
  Move({1, 0});
  EXPECT_EQ(Focused(), "TopLeft") << "the first move only shows the focus";
  struct Step {
    Vector2 direction;
    const char* to;
  };
  // Nearness alone does not decide. Left of MidRight, Bottom is about 452 away and MidLeft about
  // 701, yet the focus goes to MidLeft, which is almost level. Right of TopRight, MidRight is 100
  // across but 270 down, and the focus stays put.
  const Step steps[] = {{{1, 0}, "TopRight"},  {{1, 0}, "TopRight"}, {{0, -1}, "MidRight"}, {{-1, 0}, "MidLeft"},
                        {{0, -1}, "Bottom"},   {{0, -1}, "Bottom"},  {{0, 1}, "MidLeft"},   {{0, 1}, "TopLeft"},
                        {{0, 0}, "TopLeft"}};
  for (const Step& step : steps) {
    Move(step.direction);
    EXPECT_EQ(Focused(), step.to) << "moving " << step.direction.x << "," << step.direction.y;
  }
}

TEST_F(MenuFocusTest, ConfirmPressesTheFocusedWidgetOnly) {
  EXPECT_FALSE(focus.Confirm());
  // Its centre is at y 700, above the 600 of the top row, so the first move starts here although
  // TopLeft is further left.
  auto* toggle = Widget("Music", {640, 700}, {100, 30})->AddComponent<Toggle>();
  const bool was = toggle->isOn();
  Move({0, 1});
  ASSERT_EQ(Focused(), "Music");
  EXPECT_TRUE(focus.Confirm());
  EXPECT_NE(toggle->isOn(), was);
  Move({0, -1});
  EXPECT_TRUE(focus.Confirm());
  EXPECT_EQ(pressed, (std::vector<std::string>{Focused()}));
}

TEST_F(MenuFocusTest, WidgetsThatCannotBeClickedAreNoCandidates) {
  world.Find("TopLeft")->GetComponent<Button>()->SetInteractable(false);
  world.Find("TopRight")->SetActive(false);
  // A panel drawn over the lower half hides MidRight and Bottom, though not its own buttons, nor
  // MidLeft, whose centre it leaves free.
  GameObject* panel = Widget("Panel", {800, 240}, {800, 480});
  panel->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.9f});
  Widget("PanelButton", {800, 200}, {100, 40}, panel)->AddComponent<Button>();
  // Lies over the whole canvas, but with an alpha of 0 it hides nothing.
  Widget("Glass", {640, 360}, {1280, 720})->AddComponent<Image>()->SetColor({1, 1, 1, 0});
  layout.Build(world, {1280, 720});
  std::vector<std::string> names;
  for (const CanvasLayout::Widget* widget : MenuFocus::Candidates(layout)) names.push_back(widget->object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"MidLeft", "PanelButton"}));
}

TEST_F(MenuFocusTest, AFocusThatStopsTakingPressesIsGoneAndTheNextMoveStartsAfresh) {
  Move({});
  Move({1, 0});
  ASSERT_EQ(Focused(), "TopRight");
  world.Find("TopRight")->GetComponent<Button>()->SetInteractable(false);
  // The focus is lost at once, without a new layout or a step.
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(focus.Confirm());
  // Starts again at TopLeft instead of going down from where the focus was lost.
  Move({0, -1});
  EXPECT_EQ(Focused(), "TopLeft");
  world.Destroy(world.Find("TopLeft"));
  world.Step(1.0 / 60);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace engine
