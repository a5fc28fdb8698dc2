/*
 * Checks which chapter panel is opened for the chapter number kept in the preferences. Each test
 * stores a number, fills the opener's panel list and steps the world so that the opener starts,
 * then reads the active flags and the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/scenes/OpenChapetr.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(OpenChapetrTest, OpensThePanelOfTheStoredChapterAndNothingForAValueWithoutOne) {
  struct Case {
    std::optional<int> stored;
    int opened;  // -1: none
    const char* logged;
  };
  // The stored value is an index from zero: 3 opens the fourth panel, "Chapter4", and 5 is one
  // past the last of the five. An absent value counts as 0.
  const Case cases[] = {
      {std::nullopt, 0, nullptr},
      {0, 0, nullptr},
      {3, 3, nullptr},
      {4, 4, nullptr},
      {5, -1, "OpenChapetr: the stored \"CurrentChapNo\" 5 has no panel in Chapter (5 panels)"},
      {-1, -1, "OpenChapetr: the stored \"CurrentChapNo\" -1 has no panel in Chapter (5 panels)"},
  };
  // A new world for each case keeps stored values and opened panels from carrying over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    engine::LogCapture log;
    engine::World world;
    if (c.stored) world.prefs().SetInt("CurrentChapNo", *c.stored);
    auto* opener = world.CreateObject("ChapterPanels")->AddComponent<OpenChapetr>();
    std::vector<engine::GameObject*> panels;
    for (int k = 0; k < 5; ++k) {
      panels.push_back(world.CreateObject("Chapter" + std::to_string(k + 1)));
      panels.back()->SetActive(false);
      opener->Chapter.emplace_back(panels.back());
    }
    world.Step(kFrame);
    // A second frame shows that a bad value is logged once, not per frame.
    world.Step(kFrame);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(panels[k]->activeSelf(), k == c.opened) << "panel " << k;
    if (c.logged) {
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().front());
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

TEST(OpenChapetrTest, LeavesOtherPanelsAsTheyAre) {
  engine::World world;
  world.prefs().SetInt("CurrentChapNo", 1);
  auto* opener = world.CreateObject("ChapterPanels")->AddComponent<OpenChapetr>();
  engine::GameObject* first = world.CreateObject("Chapter1");
  engine::GameObject* second = world.CreateObject("Chapter2");
  second->SetActive(false);
  // Index 1 opens the second panel. The first was active before and stays so: opening one panel
  // does not close the others.
  opener->Chapter = {first, second};
  world.Step(kFrame);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
}

}  // namespace
}  // namespace game
