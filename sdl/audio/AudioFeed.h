#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/media/AudioOutput.h"
#include "sdl/audio/ClipBank.h"
#include "sdl/audio/Mixer.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace sdl {

// Turns what a world's audio sources started into voices of a mixer, once a frame on the frame
// thread. A one-shot plays to its end. A source's own clip (AudioSource::Play) follows its source:
// it loops when the source loops, follows the source's volume, and stops when the source stops,
// is disabled, goes inactive or is destroyed, or starts its clip again. The listener volume is the
// world's times the player's master volume; each voice also carries the player's music or effects
// volume (AudioOutput), which a followed clip follows each frame. The world's list of played sounds is cleared once read.
class AudioFeed {
 public:
  explicit AudioFeed(const ClipBank& clips) : clips_(clips) {}

  void Update(engine::World& world, Mixer& mixer);
  // The player's volume setting, over the world's listener volume (which the game itself sets);
  // clamped into 0..1, a value that is not a number is refused with a log line.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // The voices that follow a source's own clip.
  std::size_t followedCount() const { return followed_.size(); }

 private:
  struct Followed {
    engine::Handle<engine::AudioSource> source;
    Mixer::VoiceId voice = Mixer::kNoVoice;
  };

  void Start(const engine::AudioOutput::PlayedSound& sound, const engine::AudioOutput& output, Mixer& mixer);
  void Follow(const engine::AudioOutput& output, Mixer& mixer);
  void StopFollowing(const engine::AudioSource& source, Mixer& mixer);

  const ClipBank& clips_;
  float masterVolume_ = 1;
  std::vector<Followed> followed_;
  // A clip with no sound is worth one line, not one per play.
  std::set<std::string, std::less<>> reportedClips_;
};

}  // namespace sdl
