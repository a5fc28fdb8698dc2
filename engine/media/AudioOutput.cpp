#include "engine/media/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

void AudioOutput::SetListenerVolume(float volume) {
  if (std::isnan(volume)) {
    log::Error("listener volume that is not a number refused; it stays " + std::to_string(listenerVolume_));
    return;
  }
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
