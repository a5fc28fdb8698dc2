#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Settings.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/PlayerSettings.h"

namespace sdl {
class SdlInput;
class Window;
}  // namespace sdl

namespace app {

// The game's setting changes in a window run: written to settings.json at once (the keys the game
// does not change, such as the master volume, kept as they were) and the window's applied to the
// window when they differ from what it has.
class SettingsFileKeeper : public engine::SettingsKeeper {
 public:
  // An empty `file` (no config folder) keeps nothing on disk.
  SettingsFileKeeper(Settings settings, std::filesystem::path file, sdl::Window& window);
  void Keep(const engine::PlayerSettings& changed) override;
  const Settings& settings() const { return settings_; }

 private:
  Settings settings_;
  std::filesystem::path file_;
  sdl::Window& window_;
};

// The key bindings as the game's rebinding screen edits them: the input follows each change at
// once, and bindings.json is written.
class BindingsFileEditor : public engine::KeyBindingsEditor {
 public:
  BindingsFileEditor(sdl::SdlInput& input, std::filesystem::path file) : input_(input), file_(std::move(file)) {}
  std::vector<engine::BoundControl> controls() const override;
  engine::RebindResult Rebind(std::size_t control, std::string_view key) override;
  void ResetToDefaults() override;
  void CaptureNextKey(std::function<void(const std::string& key)> taken) override;

 private:
  void Store();

  sdl::SdlInput& input_;
  std::filesystem::path file_;
};

}  // namespace app
