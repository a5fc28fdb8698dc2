#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/media/AudioClip.h"

namespace engine {

class AudioClipCatalog;

// A sound emitter on an object. It plays its own clip (Play, Stop, isPlaying) and one-shots on
// top of whatever plays; each start is recorded in its world's AudioOutput. A disabled source or
// one on an inactive object plays nothing, and disabling a source stops its clip. Audio follows
// real time: a clip keeps playing while the time scale is 0, and isPlaying turns false once the
// clip's length divided by the pitch at Play has passed in real time (a looping clip plays until
// Stop).
class AudioSource : public Behaviour {
 public:
  // Play and Stop answer by name.
  static void Describe(ComponentType::Builder& type);

  AudioSource() = default;
  // A copy has the source's settings and plays nothing yet.
  AudioSource(const AudioSource& other);

  const AudioClip& clip() const { return clip_; }
  void SetClip(const AudioClip& clip) { clip_ = clip; }
  // The clip of that name in `catalog`. An unknown name logs an error and keeps the current clip.
  // Returns whether the name was found.
  bool SetClip(std::string_view name, const AudioClipCatalog& catalog);

  float volume() const { return volume_; }
  // Clamped into 0..1; a value that is not a number is refused with a log line.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // Speed and height together (2: twice as fast, an octave up). Refused, with a log line, unless
  // positive and finite.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Plays the clip each time the source becomes active and enabled, as background music does.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Starts the clip from its beginning, restarting it if it plays. Without a clip it logs an error.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const;
  // Plays `clip` once at volume() * volumeScale (the scale clamped into 0..1), leaving the
  // source's own clip alone.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  void Record(const AudioClip& clip, float volume, bool oneShot);
  double Now() const { return time().realtimeSinceStartup; }

  AudioClip clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool playing_ = false;
  double endsAt_ = 0;
};

}  // namespace engine
