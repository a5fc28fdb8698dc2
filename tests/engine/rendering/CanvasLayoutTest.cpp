/*
 * Checks where widgets land on screen, in what order they are listed and which one takes a press.
 * The fixture builds canvases and widgets in a world, and Build turns them into a list of screen
 * rectangles that Find, widgets and InteractableAt then read. Rectangles are x, y, width and
 * height from the bottom-left corner, with y growing upwards. A change to placement, hierarchy or
 * sorting needs another Build before the list shows it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/CanvasLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Defaults give a 100 x 100 widget centred in its parent, so a test names only what differs.
// Designated initializers must keep the order of these fields.
struct Placement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
};

class CanvasLayoutTest : public ::testing::Test {
 protected:
  GameObject* MakeCanvas(const std::string& name, Vector2 referenceResolution = {1280, 720}) {
    GameObject* object = world.CreateObject(name);
    object->AddComponent<Canvas>()->SetReferenceResolution(referenceResolution);
    return object;
  }
  GameObject* MakeWidget(const std::string& name, GameObject* parent, const Placement& placement = {}) {
    GameObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(placement.anchorMin);
    rect->SetAnchorMax(placement.anchorMax);
    rect->SetPivot(placement.pivot);
    rect->SetAnchoredPosition(placement.anchoredPosition);
    rect->SetSizeDelta(placement.sizeDelta);
    return object;
  }
  // Reports a missing widget as a failure and returns an empty rectangle, so the caller's
  // comparison goes on without a null dereference.
  ScreenRect RectOf(const GameObject* object) {
    const CanvasLayout::Widget* widget = layout.Find(*object);
    EXPECT_NE(widget, nullptr) << object->name() << " was not laid out";
    return widget ? widget->rect : ScreenRect{};
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const auto& widget : layout.widgets()) names.push_back(widget.object->name());
    return names;
  }

  LogCapture log;
  World world;
  CanvasLayout layout;
};

TEST_F(CanvasLayoutTest, AnchorsPivotPositionAndSizePlaceAWidgetInItsCanvas) {
  struct Case {
    const char* what;
    Placement placement;
    ScreenRect expected;
  };
  // Size is the anchor span plus sizeDelta, and the pivot point sits at the anchor point plus
  // anchoredPosition. For the top-right case the anchor is (1280, 720), the pivot lands at (1260,
  // 710), and taking off the full 200 x 40 gives (1060, 670). For the stretched case the width is
  // 1280 - 40 = 1240, centred on 640, so the left edge is at 20.
  const Case cases[] = {
      {"pinned at the centre", {}, {590, 310, 100, 100}},
      {"moved up and right from the centre", {.anchoredPosition = {100, 50}}, {690, 360, 100, 100}},
      {"top-right corner, pivot on its own corner",
       {.anchorMin = {1, 1},
        .anchorMax = {1, 1},
        .pivot = {1, 1},
        .anchoredPosition = {-20, -10},
        .sizeDelta = {200, 40}},
       {1060, 670, 200, 40}},
      {"stretched with margins",
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -20}},
       {20, 10, 1240, 700}},
      {"bottom strip",
       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 80}},
       {0, 0, 1280, 80}},
  };
  GameObject* canvas = MakeCanvas("HUD");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* widget = MakeWidget(c.what, canvas, c.placement);
    layout.Build(world, {1280, 720});
    EXPECT_EQ(RectOf(widget), c.expected);
    // Removes the widget and steps the world, so the next case has the canvas to itself.
    world.Destroy(widget);
    world.Step(1.0 / 60);
  }
}

TEST_F(CanvasLayoutTest, TheReferenceRectangleIsScaledToFitTheScreen) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* corner =
      MakeWidget("Corner", canvas, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {200, 40}});
  GameObject* centre = MakeWidget("Centre", canvas, {.anchoredPosition = {0, 100}});

  layout.Build(world, {2560, 1440});
  // The scale is 2560 / 1280 = 2, so 200 x 40 becomes 400 x 80 and still ends at the screen's
  // corner. Offsets scale as well: the centre widget's 100 up becomes 200, putting its middle at y
  // 920 and its bottom at 820.
  EXPECT_EQ(RectOf(corner), (ScreenRect{2160, 1360, 400, 80}));
  EXPECT_EQ(RectOf(centre), (ScreenRect{1180, 820, 200, 200}));
  EXPECT_EQ(layout.Find(*centre)->scale, Vector2(2, 2));

  // A wider screen keeps the height's scale and gives the width more room.
  layout.Build(world, {1920, 720});
  // Width would allow 1.5 but height only 1, and the smaller one is used. The corner widget
  // follows the real right edge: 1920 - 200 = 1720.
  EXPECT_EQ(RectOf(corner), (ScreenRect{1720, 680, 200, 40}));
  EXPECT_EQ(RectOf(centre), (ScreenRect{910, 410, 100, 100}));

  // A canvas designed at half the size is drawn twice as large.
  canvas->GetComponent<Canvas>()->SetReferenceResolution({640, 360});
  layout.Build(world, {1280, 720});
  EXPECT_EQ(RectOf(corner), (ScreenRect{880, 640, 400, 80}));
}

TEST_F(CanvasLayoutTest, ChildrenAreLaidOutInTheirParentAndScaledWithIt) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* panel = MakeWidget("Panel", canvas, {.pivot = {0, 0}, .sizeDelta = {400, 200}});
  GameObject* label = MakeWidget("Label", panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -20}});
  GameObject* plain = world.CreateObject("Group", panel);
  // Its parent has no RectTransform, so its anchors resolve against the panel's rectangle: the
  // corner (1040, 560) less 50 gives (990, 510).
  GameObject* icon =
      MakeWidget("Icon", plain, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {50, 50}});

  layout.Build(world, {1280, 720});
  EXPECT_EQ(RectOf(panel), (ScreenRect{640, 360, 400, 200}));
  EXPECT_EQ(RectOf(label), (ScreenRect{650, 370, 380, 180}));
  EXPECT_EQ(RectOf(plain), RectOf(panel)) << "an object without a RectTransform takes its parent's rectangle";
  EXPECT_EQ(RectOf(icon), (ScreenRect{990, 510, 50, 50}));

  // Scaled to half about its pivot (its bottom-left corner), the panel takes its children with it.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  layout.Build(world, {1280, 720});
  EXPECT_EQ(RectOf(panel), (ScreenRect{640, 360, 200, 100}));
  EXPECT_EQ(RectOf(label), (ScreenRect{645, 365, 190, 90}));
  // The scaled panel ends at (840, 460), and the icon, halved to 25 x 25, stays in that corner.
  // The label's margin of 10 is halved to 5 in the same way.
  EXPECT_EQ(RectOf(icon), (ScreenRect{815, 435, 25, 25}));
  EXPECT_EQ(layout.Find(*icon)->scale, Vector2(0.5f, 0.5f));
}

TEST_F(CanvasLayoutTest, WidgetsComeInHierarchyOrderAndCanvasesBySortingOrder) {
  GameObject* popup = MakeCanvas("Popup");
  // Created first but sorted last, because a higher sorting order is listed later and so lies on
  // top. The other canvases share the default order and keep their hierarchy order.
  popup->GetComponent<Canvas>()->SetSortingOrder(5);
  MakeWidget("PopupText", popup);
  GameObject* hud = MakeCanvas("HUD");
  GameObject* bar = MakeWidget("Bar", hud);
  MakeWidget("BarFill", bar);
  MakeWidget("Timer", hud);
  // A plain root with a RectTransform, as the consent and splash scenes have, is a canvas too.
  GameObject* plainRoot =
      MakeWidget("PlainCanvas", nullptr, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  MakeWidget("Title", plainRoot);
  // A Canvas below an object that is not one is still found.
  GameObject* player = world.CreateObject("Player");
  MakeWidget("Crosshair", MakeCanvas("PlayerHUD"));
  // MakeCanvas creates root objects, so the canvas is moved under "Player" afterwards.
  world.Find("PlayerHUD")->SetParent(player);

  layout.Build(world, {1280, 720});
  EXPECT_EQ(Order(), (std::vector<std::string>{"HUD", "Bar", "BarFill", "Timer", "PlainCanvas", "Title", "PlayerHUD",
                                               "Crosshair", "Popup", "PopupText"}));
  EXPECT_EQ(RectOf(plainRoot), (ScreenRect{0, 0, 1280, 720}));
  EXPECT_EQ(layout.Find(*player), nullptr) << "an object outside every canvas is no widget";
}

TEST_F(CanvasLayoutTest, InactiveObjectsAndDisabledCanvasesAreLeftOut) {
  GameObject* hud = MakeCanvas("HUD");
  GameObject* bar = MakeWidget("Bar", hud);
  MakeWidget("BarFill", bar);
  MakeWidget("Timer", hud);
  GameObject* menu = MakeCanvas("Menu");
  MakeWidget("Play", menu);

  // Hiding "Bar" leaves out "BarFill" below it, and disabling the menu's Canvas leaves out "Play"
  // with it.
  bar->SetActive(false);
  menu->GetComponent<Canvas>()->SetEnabled(false);
  layout.Build(world, {1280, 720});
  EXPECT_EQ(Order(), (std::vector<std::string>{"HUD", "Timer"}));

  hud->SetActive(false);
  layout.Build(world, {1280, 720});
  // A new Build replaces the earlier list; "HUD" and "Timer" from the last one are gone.
  EXPECT_TRUE(layout.widgets().empty());
}

TEST_F(CanvasLayoutTest, APressLandsOnTheTopmostWidgetThatTakesIt) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* back = MakeWidget("Back", canvas, {.sizeDelta = {400, 400}});
  back->AddComponent<Button>();
  GameObject* front = MakeWidget("Front", canvas, {.sizeDelta = {100, 100}});
  auto* frontButton = front->AddComponent<Button>();
  GameObject* cover = MakeWidget("Cover", canvas, {.sizeDelta = {100, 100}});
  cover->AddComponent<Image>();  // drawn on top, but an image takes no press
  GameObject* toggle = MakeWidget("Toggle", canvas, {.anchoredPosition = {150, 0}, .sizeDelta = {50, 50}});
  toggle->AddComponent<Toggle>();

  layout.Build(world, {1280, 720});
  const auto at = [&](Vector2 point) -> std::string {
    const CanvasLayout::Widget* hit = layout.InteractableAt(point);
    return hit ? hit->object->name() : "nothing";
  };
  // Cover, Front and Back all contain this point. Cover is passed over for having nothing to
  // press, and Front comes before Back because it is later in the order.
  EXPECT_EQ(at({640, 360}), "Front");
  // Toggle is centred at x 790 and spans 765 to 815, on top of Back, which spans 440 to 840.
  EXPECT_EQ(at({800, 360}), "Toggle");
  EXPECT_EQ(at({500, 250}), "Back");
  EXPECT_EQ(at({100, 100}), "nothing");

  // No Build follows these changes: whether a button can be pressed is read when the point is
  // looked up. A button that refuses the press lets it fall through to the one below.
  frontButton->SetInteractable(false);
  EXPECT_EQ(at({640, 360}), "Back");
  frontButton->SetInteractable(true);
  frontButton->SetEnabled(false);
  EXPECT_EQ(at({640, 360}), "Back");
}

}  // namespace
}  // namespace engine
