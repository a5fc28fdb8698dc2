/*
 * Checks that a Toggle reports changes of its state and nothing else, and that a press flips it
 * only while it can be used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

class ToggleTest : public ::testing::Test {
 protected:
  ToggleTest() {
    toggle->onValueChanged().Add([this](bool on) { heard.push_back(on); });
  }

  World world;
  GameObject* object = world.CreateObject("AutoShoot");
  Toggle* toggle = object->AddComponent<Toggle>();
  std::vector<bool> heard;
};

TEST_F(ToggleTest, ListenersHearChangesOnlyAndWithoutNotifyStaysQuiet) {
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  // Two entries of true in a row, since the change to false between them was made quietly and
  // setting false again changed nothing.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(ToggleTest, PressFlipsOnlyWhileInteractableActiveAndEnabled) {
  toggle->SetInteractable(false);
  toggle->Press();
  toggle->SetInteractable(true);
  toggle->SetEnabled(false);
  toggle->Press();
  toggle->SetEnabled(true);
  object->SetActive(false);
  toggle->Press();
  object->SetActive(true);
  EXPECT_FALSE(toggle->isOn());

  EXPECT_TRUE(object->SendMessage("Press"));
  toggle->Press();
  EXPECT_FALSE(toggle->isOn());
  // An even number of presses getting through above would cancel out in isOn; this record would
  // still show them.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
