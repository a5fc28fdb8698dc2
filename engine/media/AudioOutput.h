#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {

class AudioSource;
class World;

// What a world sends to the speakers (world.Subsystem<AudioOutput>()): the global listener
// volume, applied on top of every source's volume, and the sounds started, in order, for the mixer
// to play (and then clear) and for tests to read.
class AudioOutput : public WorldSubsystem {
 public:
  explicit AudioOutput(World&) {}

  struct PlayedSound {
    std::string clip;
    // The source's volume times the one-shot's scale; the listener volume is not in it.
    float volume = 1;
    float pitch = 1;
    bool oneShot = false;
    // Real time since start-up, in seconds.
    double at = 0;
    // The name of the source's object.
    std::string source;
    // The source that played it, so that the mixer can follow that very source (two objects may
    // share a name); null once the source is destroyed.
    Handle<AudioSource> emitter;
    // Whether the source loops its clip; a one-shot never does.
    bool loop = false;
  };

  float listenerVolume() const { return listenerVolume_; }
  // Clamped into 0..1; a value that is not a number is refused with a log line.
  void SetListenerVolume(float volume);
  // The player's music and effects volumes, on top of the listener volume: a looping clip is the
  // music, every other sound an effect. Each clamped into 0..1; one that is not a number is
  // refused with a log line.
  void SetPlayerVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  float PlayerVolumeFor(bool loops) const { return loops ? musicVolume_ : effectsVolume_; }

  void Record(PlayedSound sound) { played_.push_back(std::move(sound)); }
  const std::vector<PlayedSound>& played() const { return played_; }
  // Forgets the sounds played; the listener volume stays.
  void Clear() { played_.clear(); }

 private:
  float listenerVolume_ = 1;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  std::vector<PlayedSound> played_;
};

}  // namespace engine
