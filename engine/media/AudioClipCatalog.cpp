/*
 * Fills and searches a map of clips by name. Add is the one way in, for described sounds too, so a
 * stored clip has a unique, non-empty name and a finite length of at least 0.
 */
#include "engine/media/AudioClipCatalog.h"

#include <cmath>
#include <utility>

#include "engine/media/SoundDescription.h"
#include "engine/platform/Log.h"

namespace engine {

bool AudioClipCatalog::Add(std::string name, float length) {
  if (name.empty()) {
    log::Error("audio clip without a name not added");
    return false;
  }
  if (!(std::isfinite(length) && length >= 0)) {
    log::Error("audio clip \"" + name + "\" not added: its length must be finite and not negative");
    return false;
  }
  if (clips_.contains(name)) {
    log::Error("audio clip \"" + name + "\" not added: the name is taken");
    return false;
  }
  // Copies the name, which the next line then moves into the key.
  AudioClip clip{name, length};
  clips_.emplace(std::move(name), std::move(clip));
  return true;
}

int AudioClipCatalog::AddDescribedSounds(const std::filesystem::path& soundsFolder) {
  std::error_code error;
  if (!std::filesystem::is_directory(soundsFolder, error)) return 0;
  int added = 0;
  for (SoundDescription& sound : SoundDescription::LoadFolder(soundsFolder)) {
    // Skipped here because Add would log an error for a taken name; the entry already present
    // wins.
    if (clips_.contains(sound.name)) continue;
    if (Add(std::move(sound.name), sound.length)) ++added;
  }
  return added;
}

const AudioClip* AudioClipCatalog::Find(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : &found->second;
}

}  // namespace engine
