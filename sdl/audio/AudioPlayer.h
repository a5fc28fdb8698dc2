#pragma once

#include <filesystem>

#include "engine/core/FrameSystem.h"
#include "sdl/audio/AudioDevice.h"
#include "sdl/audio/AudioFeed.h"
#include "sdl/audio/ClipBank.h"
#include "sdl/audio/Mixer.h"

namespace engine {
class World;
}

namespace sdl {

// The sound of a window run: the clips made from the sound descriptions, the mixer, the audio
// device and the feed that hands the mixer each frame's sounds, in the frame's render step.
// Without an audio device the frame's sounds are dropped, so the played list does not grow. A
// headless run makes none of this. It must be destroyed before its world.
class AudioPlayer final : public engine::FrameSystem {
 public:
  static constexpr int kSampleRate = 48000;

  // Makes the clips of `soundsFolder` (content/sounds), opens the device and joins `world`'s frame.
  AudioPlayer(engine::World& world, const std::filesystem::path& soundsFolder);
  ~AudioPlayer() override;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  bool hasDevice() const { return device_.isOpen(); }
  const ClipBank& clips() const { return clips_; }
  // While the app is in the background nothing sounds; the music resumes where it stopped.
  void SetPaused(bool paused) { device_.SetPaused(paused); }
  bool paused() const { return device_.paused(); }
  // The player's volume setting (0..1), applied over everything the game plays.
  void SetMasterVolume(float volume) { feed_.SetMasterVolume(volume); }

  void Render(engine::World& world) override;

 private:
  engine::World& world_;
  ClipBank clips_;
  Mixer mixer_{kSampleRate};
  AudioDevice device_{mixer_};
  AudioFeed feed_{clips_};
};

}  // namespace sdl
