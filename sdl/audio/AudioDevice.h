#pragma once

#include <SDL.h>

#include "sdl/audio/Mixer.h"

namespace sdl {

// The SDL audio output: once open, SDL's audio thread fills each buffer from the mixer. Changes
// to the mixer from the frame thread go through WithMixer, which holds the device lock so that
// they never meet a buffer being mixed. Headless runs make no device.
class AudioDevice {
 public:
  static constexpr int kChannels = 2;
  // About 21 ms at 48 kHz: short enough that a shot is heard with its frame, long enough not to
  // starve on a busy machine.
  static constexpr int kBufferFrames = 1024;

  explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default output (stereo float at the mixer's rate; SDL converts if the hardware
  // differs) and starts playing. Without an audio device it logs one line and returns false: the
  // game then carries on silently.
  bool Open();
  bool isOpen() const { return device_ != 0; }
  // Stops pulling sound while paused (the app in the background); the mixer keeps its place.
  void SetPaused(bool paused);
  bool paused() const;

  // Calls `change(mixer)` while the audio thread waits; directly when the device is not open.
  template <class Change>
  void WithMixer(Change&& change) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    change(mixer_);
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }

 private:
  static void Fill(void* device, Uint8* stream, int bytes);

  Mixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystemStarted_ = false;
};

}  // namespace sdl
