#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlayerSettings.h"

namespace app {

// The player's settings of the window, the sound and the look, kept as JSON next to
// bindings.json in the config folder, so that they can be changed without a rebuild:
//
//   {"volume": 1, "musicVolume": 1, "effectsVolume": 1,
//    "look": {"sensitivity": 0.5, "invertVertical": false, "cameraShake": true},
//    "captions": false, "muteWhenUnfocused": true,
//    "window": {"fullscreen": false, "width": 1280, "height": 720, "vsync": true,
//               "renderScale": 1}}
//
// A key left out keeps its default, and so does a key whose value is wrong. The command-line
// flags win over the file.
struct Settings {
  // Over everything the game plays, 0..1.
  float volume = 1;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  // What the game's settings screen changes besides the window.
  float musicVolume = 1;
  float effectsVolume = 1;
  float lookSensitivity = engine::PlayerSettings{}.lookSensitivity;
  bool invertVertical = false;
  bool cameraShake = true;
  bool captions = false;
  bool muteWhenUnfocused = true;
  // The share of the window's width and height at which the 3D view is drawn, then stretched
  // (widgets stay sharp): fewer pixels to shade, for a stretch of the whole window. Full size by
  // default: on llvmpipe the stretch cost as much as the smaller view saved at 0.75.
  float renderScale = 1;

  // A window side outside this is refused: no screen has more, and GL textures stop there.
  static constexpr int kLargestSide = 16384;

  // settings.json in the config folder (ConfigFilePath in app/Platform.h); empty when there is none.
  static std::filesystem::path DefaultFile();
  // The text of a settings file; nullopt with the reason in `error` when it is not a JSON object.
  // Each key whose value is wrong keeps its default, and its reason (naming the key) is added to
  // `problems`.
  static std::optional<Settings> Parse(std::string_view json, std::string& error,
                                       std::vector<std::string>* problems = nullptr);
  // The settings in `file`. An absent file is created with the defaults. A file that cannot be
  // read or is no JSON object is logged in one line, left for the player to mend, and the
  // defaults are used; a wrong key is logged in one line of its own and keeps its default. An
  // empty path gives the defaults without a word: there is no config folder to keep.
  static Settings Load(const std::filesystem::path& file);

  // Writes the settings, creating the folder; false with a log line when it cannot.
  bool Save(const std::filesystem::path& file) const;
  std::string ToJson() const;

  // The part the game sees and changes, and the same settings with that part replaced.
  engine::PlayerSettings player() const;
  Settings With(const engine::PlayerSettings& changed) const;

  bool operator==(const Settings&) const = default;
};

}  // namespace app
