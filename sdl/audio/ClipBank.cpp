/*
 * Renders the sound descriptions of a folder into samples and keeps them by name, so that playing
 * a sound takes only a map lookup. LoadFolder passes each clip through Add, which decides what is
 * stored; Find shares ownership, so a voice can hold its clip on its own.
 */
#include "sdl/audio/ClipBank.h"

#include <utility>

#include "engine/media/SoundDescription.h"
#include "engine/platform/Log.h"
#include "sdl/audio/ClipSynth.h"

namespace sdl {

std::size_t ClipBank::LoadFolder(const std::filesystem::path& folder, int sampleRate) {
  std::size_t added = 0;
  for (const engine::SoundDescription& description : engine::SoundDescription::LoadFolder(folder)) {
    auto clip = std::make_shared<const ClipPcm>(ClipSynth::Synthesize(description, sampleRate));
    // Of two descriptions with the same name, the first one loaded wins.
    added += Add(description.name, std::move(clip)) ? 1 : 0;
  }
  return added;
}

bool ClipBank::Add(std::string name, std::shared_ptr<const ClipPcm> clip) {
  if (name.empty() || !clip) {
    engine::log::Error(name.empty() ? "sound without a name not added" : "sound \"" + name + "\" without samples not added");
    return false;
  }
  if (clips_.contains(name)) {
    engine::log::Error("sound \"" + name + "\" not added: the name is taken");
    return false;
  }
  clips_.emplace(std::move(name), std::move(clip));
  return true;
}

std::shared_ptr<const ClipPcm> ClipBank::Find(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : found->second;
}

}  // namespace sdl
