#pragma once

namespace engine {

// The settings the player changes in the game: the sound, the look, the window and the aids.
struct PlayerSettings {
  // 0..1 each, times the game's own music and sound switches.
  float musicVolume = 1;
  float effectsVolume = 1;
  // How far a drag turns the view (a look zone's smoothing), 0..1; the HUD's look zone was made
  // for 0.5.
  float lookSensitivity = 0.5f;
  bool invertVertical = false;
  bool cameraShake = true;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  // An on-screen line when a sound the player should know of plays.
  bool captions = false;
  bool muteWhenUnfocused = true;

  bool operator==(const PlayerSettings&) const = default;
};

// Where the game's setting changes go: the desktop stores them in its config file at once and
// applies the window's to the window. A keeper reports its own failures in the log.
class SettingsKeeper {
 public:
  virtual ~SettingsKeeper() = default;
  virtual void Keep(const PlayerSettings& settings) = 0;
};

}  // namespace engine
