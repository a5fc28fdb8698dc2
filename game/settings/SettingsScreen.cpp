/*
 * Turns button presses into edits of the player's settings and writes the current settings into
 * the value texts. An operation names a member of PlayerSettings and goes through ChangeFraction
 * or Flip to Change, while Resolution calls Change directly. Change edits a copy, hands it to
 * GameSettings and then refreshes the texts. The screen keeps no settings of its own, so what it
 * shows is read back from GameSettings.
 */
#include "game/settings/SettingsScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/scenes/FieldWriters.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// Width and height pairs in the order Resolution() steps through them. Each side has to lie within
// GameSettings' kSmallestSide to kLargestSide, or choosing that entry would be refused.
constexpr std::array<std::pair<int, int>, 4> kResolutions{{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

// Steps of a tenth stay on tenths, so that ten steps up from 0 reach 1 exactly.
float StepTenth(float value, float step) { return std::clamp(std::round((value + step) * 10) / 10, 0.0f, 1.0f); }

// Rounds instead of truncating, because most tenths have no exact float form and a value a hair
// under 70 would be cut to 69.
std::string Percent(float value) { return std::to_string(static_cast<int>(std::lround(value * 100))) + "%"; }

// Splits whole tenths into two digits: 0.7 gives 7 and reads "0.7", 1 gives 10 and reads "1.0".
// The value must not be negative, since the remainder would bring its own minus sign after the
// point.
std::string Tenths(float value) {
  const long tenths = std::lround(value * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

const char* OnOff(bool on) { return on ? "On" : "Off"; }

// A text left unset is skipped, so a screen may leave out some of the values.
void Show(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void SettingsScreen::Describe(engine::ComponentType::Builder& type) {
  type.Field<&SettingsScreen::MusicValue>("MusicValue")
      .Field<&SettingsScreen::EffectsValue>("EffectsValue")
      .Field<&SettingsScreen::SensitivityValue>("SensitivityValue")
      .Field<&SettingsScreen::InvertValue>("InvertValue")
      .Field<&SettingsScreen::ShakeValue>("ShakeValue")
      .Field<&SettingsScreen::WindowModeValue>("WindowModeValue")
      .Field<&SettingsScreen::ResolutionValue>("ResolutionValue")
      .Field<&SettingsScreen::VsyncValue>("VsyncValue")
      .Field<&SettingsScreen::CaptionsValue>("CaptionsValue")
      .Field<&SettingsScreen::MuteValue>("MuteValue")
      .Operation<&SettingsScreen::MusicUp>("MusicUp")
      .Operation<&SettingsScreen::MusicDown>("MusicDown")
      .Operation<&SettingsScreen::EffectsUp>("EffectsUp")
      .Operation<&SettingsScreen::EffectsDown>("EffectsDown")
      .Operation<&SettingsScreen::SensitivityUp>("SensitivityUp")
      .Operation<&SettingsScreen::SensitivityDown>("SensitivityDown")
      .Operation<&SettingsScreen::InvertVertical>("InvertVertical")
      .Operation<&SettingsScreen::CameraShake>("CameraShake")
      .Operation<&SettingsScreen::WindowMode>("WindowMode")
      .Operation<&SettingsScreen::Resolution>("Resolution")
      .Operation<&SettingsScreen::Vsync>("Vsync")
      .Operation<&SettingsScreen::Captions>("Captions")
      .Operation<&SettingsScreen::MuteWhenUnfocused>("MuteWhenUnfocused");
}

// The six step operations differ only in member and sign. From 0.7 a step up gives 0.8; at 1 a
// further step up is clamped and stays at 1.
void SettingsScreen::MusicUp() { ChangeFraction(&engine::PlayerSettings::musicVolume, kStep); }
void SettingsScreen::MusicDown() { ChangeFraction(&engine::PlayerSettings::musicVolume, -kStep); }
void SettingsScreen::EffectsUp() { ChangeFraction(&engine::PlayerSettings::effectsVolume, kStep); }
void SettingsScreen::EffectsDown() { ChangeFraction(&engine::PlayerSettings::effectsVolume, -kStep); }
void SettingsScreen::SensitivityUp() { ChangeFraction(&engine::PlayerSettings::lookSensitivity, kStep); }
void SettingsScreen::SensitivityDown() { ChangeFraction(&engine::PlayerSettings::lookSensitivity, -kStep); }
void SettingsScreen::InvertVertical() { Flip(&engine::PlayerSettings::invertVertical); }
void SettingsScreen::CameraShake() { Flip(&engine::PlayerSettings::cameraShake); }
// Only the fullscreen flag changes; the stored width and height stay for the return to a window.
void SettingsScreen::WindowMode() { Flip(&engine::PlayerSettings::fullscreen); }
void SettingsScreen::Vsync() { Flip(&engine::PlayerSettings::vsync); }
void SettingsScreen::Captions() { Flip(&engine::PlayerSettings::captions); }
void SettingsScreen::MuteWhenUnfocused() { Flip(&engine::PlayerSettings::muteWhenUnfocused); }

void SettingsScreen::Resolution() {
  Change([](engine::PlayerSettings& settings) {
    // Both sides must match, so 1920 x 1200 counts as not offered although its width is in the
    // list.
    const auto current = std::find(kResolutions.begin(), kResolutions.end(), std::pair{settings.width, settings.height});
    // The end test comes first because current + 1 may not be formed from end(). 1280 x 720 leads
    // to 1600 x 900, and 2560 x 1440 wraps round to 1280 x 720.
    const auto next = current == kResolutions.end() || current + 1 == kResolutions.end() ? kResolutions.begin() : current + 1;
    settings.width = next->first;
    settings.height = next->second;
  });
}

void SettingsScreen::ChangeFraction(float engine::PlayerSettings::*value, float step) {
  // Capturing by reference is fine here because Change runs the edit before it returns. A stored
  // value between tenths lands on one: 0.72 plus 0.1 becomes 0.8.
  Change([&](engine::PlayerSettings& settings) { settings.*value = StepTenth(settings.*value, step); });
}

void SettingsScreen::Flip(bool engine::PlayerSettings::*value) {
  Change([&](engine::PlayerSettings& settings) { settings.*value = !(settings.*value); });
}

void SettingsScreen::Change(const std::function<void(engine::PlayerSettings&)>& edit) {
  GameSettings& settings = world()->Subsystem<GameSettings>();
  // Copies the whole set, since GameSettings takes all settings at once and the fields the edit
  // leaves alone must keep their values.
  engine::PlayerSettings changed = settings.values();
  edit(changed);
  settings.Change(changed);
  // Runs after a refused change too; the texts then show the values that still hold.
  Refresh();
}

// The settings can change while the screen is hidden, and nothing notifies it, so the texts are
// rewritten on each showing.
void SettingsScreen::OnEnable() { Refresh(); }

void SettingsScreen::Refresh() {
  const engine::PlayerSettings& settings = world()->Subsystem<GameSettings>().values();
  Show(MusicValue, Percent(settings.musicVolume));
  Show(EffectsValue, Percent(settings.effectsVolume));
  Show(SensitivityValue, Tenths(settings.lookSensitivity));
  Show(InvertValue, OnOff(settings.invertVertical));
  Show(ShakeValue, OnOff(settings.cameraShake));
  Show(WindowModeValue, settings.fullscreen ? "Fullscreen" : "Windowed");
  Show(ResolutionValue, std::to_string(settings.width) + " x " + std::to_string(settings.height));
  Show(VsyncValue, OnOff(settings.vsync));
  Show(CaptionsValue, OnOff(settings.captions));
  Show(MuteValue, OnOff(settings.muteWhenUnfocused));
}

}  // namespace game
