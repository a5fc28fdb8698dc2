#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/media/AudioClip.h"

namespace engine {

// The sounds the game knows, by name: filled by whoever loads the content, read by the scene
// loader and by code that picks clips.
class AudioClipCatalog {
 public:
  // Refused, with a log line, for an empty name, a name already present, or a length that is
  // negative or not finite.
  bool Add(std::string name, float length);
  // Adds the length of each sound that `soundsFolder` (content/sounds) describes and that has no
  // entry yet, so that scenes can name "clip:gunshot"; returns how many were added. Content
  // without a sounds folder adds none and says nothing.
  int AddDescribedSounds(const std::filesystem::path& soundsFolder);
  // Null when no clip has that name.
  const AudioClip* Find(std::string_view name) const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace engine
