/*
 * Writes the label of the key bound to a control into a Text, to suit the device used last.
 * LateUpdate takes the bindings from GameSettings and finds the entry for `control`; HintFor then
 * picks a key and KeyLabel shortens it. The hint is worked out afresh each time, so a new binding
 * or device needs no notice.
 */
#include "game/ui/ControlHint.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/KeyBindings.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/Text.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// A key that starts with this belongs to the gamepad, any other to mouse and keyboard. The space
// is part of the test.
constexpr std::string_view kPadPrefix = "pad ";

// The names players know the buttons by, as printed on most pads.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kLabels{{
    {"pad a", "A"},
    {"pad b", "B"},
    {"pad x", "X"},
    {"pad y", "Y"},
    {"pad leftshoulder", "LB"},
    {"pad rightshoulder", "RB"},
    {"pad lefttrigger", "LT"},
    {"pad righttrigger", "RT"},
    {"pad leftstick", "LS"},
    {"pad rightstick", "RS"},
    {"pad dpleft", "D-LEFT"},
    {"pad dpright", "D-RIGHT"},
    {"pad dpup", "D-UP"},
    {"pad dpdown", "D-DOWN"},
    {"pad start", "START"},
    {"pad back", "BACK"},
    {"mouse left", "LMB"},
    {"mouse right", "RMB"},
    {"mouse middle", "MMB"},
    {"escape", "ESC"},
}};

}  // namespace

void ControlHint::Describe(engine::ComponentType::Builder& type) { type.Field<&ControlHint::control>("control"); }

std::string ControlHint::KeyLabel(std::string_view key) {
  for (const auto& [name, label] : kLabels) {
    if (key == name) return std::string(label);
  }
  // Keys outside the table lose the pad prefix and are put in capitals, so "pad guide" would read
  // "GUIDE".
  std::string label(key.starts_with(kPadPrefix) ? key.substr(kPadPrefix.size()) : key);
  // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
  // the cast to unsigned char.
  for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return label;
}

std::string ControlHint::HintFor(const std::vector<std::string>& keys, engine::InputDevice device) {
  if (device == engine::InputDevice::Touch) return "";
  const bool pad = device == engine::InputDevice::Gamepad;
  for (const std::string& key : keys) {
    // With "mouse left" and "pad righttrigger" bound, a gamepad skips the first and gives "RT",
    // while mouse or keyboard stops at "LMB".
    if (std::string_view(key).starts_with(kPadPrefix) == pad) return KeyLabel(key);
  }
  return "";
}

void ControlHint::LateUpdate() {
  engine::Text* text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  std::string hint;
  if (const engine::KeyBindingsEditor* bindings = world()->Subsystem<GameSettings>().bindings()) {
    const engine::InputDevice device = world()->Subsystem<engine::Input>().lastDevice();
    for (const engine::BoundControl& bound : bindings->controls()) {
      if (bound.control == control) {
        hint = HintFor(bound.keys, device);
        break;
      }
    }
  }
  // Sets the text only when it differs. A hint left empty above, for want of bindings or a
  // matching control, also clears an old label here.
  if (text->text() != hint) text->SetText(hint);
}

}  // namespace game
