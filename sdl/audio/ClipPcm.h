#pragma once

#include <cstddef>
#include <vector>

namespace sdl {

// A sound ready to mix: mono float samples (nominally within -1..1) at `sampleRate` frames a
// second.
struct ClipPcm {
  int sampleRate = 48000;
  std::vector<float> samples;

  std::size_t frames() const { return samples.size(); }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

}  // namespace sdl
