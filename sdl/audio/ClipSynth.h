#pragma once

#include "engine/media/SoundDescription.h"
#include "sdl/audio/ClipPcm.h"

namespace sdl {

// Makes the samples of a described sound. The same description always gives the same samples:
// noise comes from a generator seeded by the layer's position.
class ClipSynth {
 public:
  // `sampleRate` must be positive; the clip has round(length × sampleRate) frames.
  static ClipPcm Synthesize(const engine::SoundDescription& description, int sampleRate);
};

}  // namespace sdl
