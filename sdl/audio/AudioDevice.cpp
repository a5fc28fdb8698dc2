/*
 * Connects a mixer to SDL's default audio output. Open starts the audio subsystem and then the
 * device, after which SDL calls Fill on its own thread whenever it needs another buffer. The
 * destructor closes the device first, which ends those calls, so the mixer must outlive this
 * object.
 */
#include "sdl/audio/AudioDevice.h"

#include <cstddef>
#include <span>
#include <string>

#include "engine/platform/Log.h"
#include "sdl/audio/AlsaMessages.h"

namespace sdl {

AudioDevice::~AudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
  if (device_ != 0) return true;
  // The flag stays set when only the device fails to open, so a later Open retries the device
  // without starting the subsystem a second time.
  if (!subsystemStarted_) {
    QuietAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      engine::log::Error(std::string("no audio (") + SDL_GetError() + "): the game plays silently");
      return false;
    }
    subsystemStarted_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = mixer_.sampleRate();
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &AudioDevice::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to what the hardware takes, so Fill always sees our format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    engine::log::Error(std::string("no audio device (") + SDL_GetError() + "): the game plays silently");
    return false;
  }
  engine::log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " at " + std::to_string(obtained.freq) +
                    " Hz");
  // SDL opens a device paused; without this call Fill would not be asked for sound.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool AudioDevice::paused() const { return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED; }

void AudioDevice::Fill(void* device, Uint8* stream, int bytes) {
  auto& self = *static_cast<AudioDevice*>(device);
  // SDL counts in bytes, the mixer in samples: 1024 stereo frames arrive as 8192 bytes and become
  // 2048 floats.
  const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
  self.mixer_.Mix(out, kChannels);
}

}  // namespace sdl
