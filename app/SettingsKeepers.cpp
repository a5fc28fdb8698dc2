/*
 * Applies the changes made on the game's settings and key screens to the running window and input,
 * and stores them in their files. Settings are merged into a kept copy, whereas bindings live in
 * the input object, which is read back for each save.
 */
#include "app/SettingsKeepers.h"

#include <utility>

#include "sdl/Window.h"
#include "sdl/input/Bindings.h"
#include "sdl/input/SdlInput.h"

namespace app {

SettingsFileKeeper::SettingsFileKeeper(Settings settings, std::filesystem::path file, sdl::Window& window)
    : settings_(std::move(settings)), file_(std::move(file)), window_(window) {}

void SettingsFileKeeper::Keep(const engine::PlayerSettings& changed) {
  // The old values are kept for comparison, so that the window is touched only for what changed.
  const Settings before = settings_;
  settings_ = settings_.With(changed);
  if (!file_.empty()) settings_.Save(file_);
  if (settings_.fullscreen != before.fullscreen) window_.SetFullscreen(settings_.fullscreen);
  if (settings_.width != before.width || settings_.height != before.height) {
    window_.SetSize(settings_.width, settings_.height);
  }
  if (settings_.vsync != before.vsync) window_.SetVsync(settings_.vsync);
}

std::vector<engine::BoundControl> BindingsFileEditor::controls() const { return input_.bindings().controls(); }

engine::RebindResult BindingsFileEditor::Rebind(std::size_t control, std::string_view key) {
  // The change is tried on a copy: unless the outcome is Bound or Swapped, the input and the file
  // stay as they were.
  sdl::Bindings changed = input_.bindings();
  const engine::RebindResult result = changed.Rebind(control, key);
  if (result.outcome == engine::RebindResult::Outcome::Bound || result.outcome == engine::RebindResult::Outcome::Swapped) {
    input_.SetBindings(std::move(changed));
    Store();
  }
  return result;
}

void BindingsFileEditor::ResetToDefaults() {
  input_.SetBindings(sdl::Bindings::Defaults());
  // Must follow SetBindings, because Store saves whatever bindings the input holds at that moment.
  Store();
}

void BindingsFileEditor::CaptureNextKey(std::function<void(const std::string& key)> taken) {
  input_.CaptureNextKey(std::move(taken));
}

void BindingsFileEditor::Store() {
  if (!file_.empty()) input_.bindings().Save(file_);
}

}  // namespace app
