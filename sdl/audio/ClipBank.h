#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdl/audio/ClipPcm.h"

namespace sdl {

// The game's sounds by clip name, made once at start from the descriptions in content/sounds and
// shared with the voices that play them.
class ClipBank {
 public:
  // Synthesises every description in `folder` (see engine::SoundDescription) at `sampleRate`;
  // files that cannot be used are logged and left out. Returns how many clips were added.
  std::size_t LoadFolder(const std::filesystem::path& folder, int sampleRate);
  // Refused, with a log line, for an empty name, a name already present or no clip.
  bool Add(std::string name, std::shared_ptr<const ClipPcm> clip);
  // Null when no clip has that name.
  std::shared_ptr<const ClipPcm> Find(std::string_view name) const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const ClipPcm>, std::less<>> clips_;
};

}  // namespace sdl
