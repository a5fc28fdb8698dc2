#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/ui/Text.h"

namespace game {

// The settings screen of the main menu and the pause panel: each button changes one setting by a
// step (the volumes and the look sensitivity by a tenth within 0..1) or switches it, the change
// goes through GameSettings at once (applied and stored), and the value texts show the settings
// whenever the screen is shown.
class SettingsScreen : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  static constexpr float kStep = 0.1f;

  engine::Handle<engine::Text> MusicValue;
  engine::Handle<engine::Text> EffectsValue;
  engine::Handle<engine::Text> SensitivityValue;
  engine::Handle<engine::Text> InvertValue;
  engine::Handle<engine::Text> ShakeValue;
  engine::Handle<engine::Text> WindowModeValue;
  engine::Handle<engine::Text> ResolutionValue;
  engine::Handle<engine::Text> VsyncValue;
  engine::Handle<engine::Text> CaptionsValue;
  engine::Handle<engine::Text> MuteValue;

  void MusicUp();
  void MusicDown();
  void EffectsUp();
  void EffectsDown();
  void SensitivityUp();
  void SensitivityDown();
  void InvertVertical();
  void CameraShake();
  void WindowMode();
  // The next of the offered window sizes; from a size not offered, the first.
  void Resolution();
  void Vsync();
  void Captions();
  void MuteWhenUnfocused();

  void OnEnable() override;
  // Shows the settings as they are.
  void Refresh();

 private:
  void Change(const std::function<void(engine::PlayerSettings&)>& edit);
  void ChangeFraction(float engine::PlayerSettings::*value, float step);
  void Flip(bool engine::PlayerSettings::*value);
};

}  // namespace game
