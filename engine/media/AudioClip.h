#pragma once

#include <string>

namespace engine {

// A sound asset by name ("clip:gunshot" in scene files) with its length in seconds at pitch 1. An
// empty name is no clip.
struct AudioClip {
  std::string name;
  float length = 0;

  bool operator==(const AudioClip&) const = default;
};

}  // namespace engine
