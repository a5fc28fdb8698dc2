/*
 * Checks volumes before storing them, so all three stay within 0..1.
 */
#include "engine/media/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

void AudioOutput::SetListenerVolume(float volume) {
  // Tested before the clamp because comparisons with NaN are false and std::clamp would let it
  // through.
  if (std::isnan(volume)) {
    log::Error("listener volume that is not a number refused; it stays " + std::to_string(listenerVolume_));
    return;
  }
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioOutput::SetPlayerVolumes(float music, float effects) {
  // One NaN refuses both values, so the pair changes together or not at all.
  if (std::isnan(music) || std::isnan(effects)) {
    log::Error("music or effects volume that is not a number refused; they stay " + std::to_string(musicVolume_) +
               " and " + std::to_string(effectsVolume_));
    return;
  }
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
}

}  // namespace engine
