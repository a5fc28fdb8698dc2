/*
 * Checks the short key label that ControlHint writes into the Text on its object. HintFor is first
 * tried alone with lists of keys and a device; then a hint in a world is followed while the
 * bindings, the last device and the control name change. Nothing announces these changes to the
 * hint, so it must pick them up at the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/settings/GameSettings.h"
#include "game/ui/ControlHint.h"

namespace game {
namespace {

using engine::InputDevice;
constexpr double kFrame = 1.0 / 60;

TEST(ControlHintTest, TheHintIsTheFirstKeyOfTheDeviceUsedLast) {
  struct Case {
    std::vector<std::string> keys;
    InputDevice device;
    const char* hint;
  };
  // Names that begin with "pad" belong to the gamepad, the others to keyboard and mouse, and the
  // first match in the list wins: "pad dpleft", "left" on a gamepad gives D-LEFT. Touch, or a list
  // without a match, gives an empty hint.
  const Case cases[] = {
      {{"mouse left", "pad righttrigger"}, InputDevice::KeyboardAndMouse, "LMB"},
      {{"mouse left", "pad righttrigger"}, InputDevice::Gamepad, "RT"},
      {{"mouse left", "pad righttrigger"}, InputDevice::Touch, ""},
      {{"q", "left", "pad leftshoulder", "pad dpleft"}, InputDevice::KeyboardAndMouse, "Q"},
      {{"q", "left", "pad leftshoulder", "pad dpleft"}, InputDevice::Gamepad, "LB"},
      {{"pad dpleft", "left"}, InputDevice::Gamepad, "D-LEFT"},
      {{"escape", "pad start"}, InputDevice::KeyboardAndMouse, "ESC"},
      {{"space"}, InputDevice::KeyboardAndMouse, "SPACE"},
      {{"space"}, InputDevice::Gamepad, ""},
      {{"pad misc1"}, InputDevice::Gamepad, "MISC1"},
      {{}, InputDevice::KeyboardAndMouse, ""},
  };
  for (const Case& c : cases) {
    // front() on an empty list is undefined, so the case without keys is printed as "none".
    EXPECT_EQ(ControlHint::HintFor(c.keys, c.device), c.hint) << (c.keys.empty() ? "none" : c.keys.front());
  }
}

// Bindings as the desktop keeps them, changed by the test.
class FixedBindings : public engine::KeyBindingsEditor {
 public:
  std::vector<engine::BoundControl> controls() const override { return list; }
  engine::RebindResult Rebind(std::size_t, std::string_view) override { return {}; }
  void ResetToDefaults() override {}
  void CaptureNextKey(std::function<void(const std::string&)>) override {}

  std::vector<engine::BoundControl> list{{"Reload", {"r", "pad b"}}, {"Fire", {"mouse left", "pad righttrigger"}}};
};

TEST(ControlHintTest, AHudHintFollowsTheDeviceAndTheBindings) {
  engine::LogCapture log;
  engine::World world;
  FixedBindings bindings;
  engine::GameObject* object = world.CreateObject("Hint");
  auto* text = object->AddComponent<engine::Text>();
  // Old text shows that the hint clears the label rather than leaving it untouched.
  text->SetText("stale");
  object->AddComponent<ControlHint>()->control = "Fire";
  world.Step(kFrame);
  EXPECT_EQ(text->text(), "") << "no bindings to read";

  world.Subsystem<GameSettings>().Connect({}, nullptr, &bindings);
  world.Step(kFrame);
  EXPECT_EQ(text->text(), "LMB");
  world.Subsystem<engine::Input>().SetLastDevice(InputDevice::Gamepad);
  world.Step(kFrame);
  EXPECT_EQ(text->text(), "RT");
  // Edited in place behind the settings' back; the gamepad is still the last device, so "pad a" is
  // shown.
  bindings.list[1].keys = {"f", "pad a"};
  world.Step(kFrame);
  EXPECT_EQ(text->text(), "A");
  object->GetComponent<ControlHint>()->control = "Block";
  world.Step(kFrame);
  EXPECT_EQ(text->text(), "") << "a control without bindings has no hint";
  // bindings is destroyed before world, which was declared earlier, so the settings let go of it
  // first.
  world.Subsystem<GameSettings>().Connect({}, nullptr, nullptr);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace game
