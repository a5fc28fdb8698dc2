/*
 * Checks that the buttons named for the start of a run are pressed in the order given, and that a
 * path without a usable button is logged without stopping the rest. The canvas holds two working
 * buttons, a locked one, a hidden one and an object with no button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartPresses.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

namespace app {
namespace {

TEST(StartPressesTest, PressesEachUsableButtonInOrderAndNamesEveryPathWithoutOne) {
  engine::World world;
  engine::LogCapture log;
  engine::GameObject* canvas = world.CreateObject("Canvas");
  std::vector<std::string> pressed;
  auto addButton = [&](const std::string& name) {
    auto* button = world.CreateObject(name, canvas)->AddComponent<engine::Button>();
    // The name is copied because the parameter is gone when the listener runs; the list is
    // captured by reference and outlives the presses.
    button->AddListener([&pressed, name] { pressed.push_back(name); });
    return button;
  };
  addButton("Play");
  addButton("Next");
  addButton("Locked")->SetInteractable(false);
  addButton("Hidden")->gameObject().SetActive(false);
  world.CreateObject("Title", canvas);
  world.Step(1.0 / 60);

  // Next comes before Play although Play was created first, so the result shows the order of the
  // list. The four bad paths lie between them and must not end the loop.
  PressStartButtons(world, {"Canvas/Next", "Canvas/Missing", "Canvas/Title", "Canvas/Locked", "Canvas/Hidden",
                            "Canvas/Play"});

  EXPECT_EQ(pressed, (std::vector<std::string>{"Next", "Play"}));
  for (const char* path : {"Canvas/Missing", "Canvas/Title", "Canvas/Locked", "Canvas/Hidden"}) {
    // A missing object, a missing Button, a locked one and a hidden one share this message, and
    // each path gets it exactly once.
    EXPECT_EQ(log.Count("--press \"" + std::string(path) + "\": the first scene has no active, interactable Button there"), 1)
        << path;
  }
}

}  // namespace
}  // namespace app
