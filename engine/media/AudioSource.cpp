/*
 * Starts clips and works out from the clock whether one still plays. Play and PlayOneShot check
 * the source's state and input, then Record hands a snapshot of the settings to the world's
 * AudioOutput. Nothing runs when a clip ends: Play stores an end time and isPlaying compares it
 * with real time.
 */
#include "engine/media/AudioSource.h"

#include "engine/media/AudioClipReader.h"
#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioClipCatalog.h"
#include "engine/media/AudioOutput.h"
#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void AudioSource::Describe(ComponentType::Builder& type) {
  // The cast picks the one-argument SetClip out of its two overloads.
  type.Field<static_cast<void (AudioSource::*)(const AudioClip&)>(&AudioSource::SetClip)>("clip")
      .Field<&AudioSource::SetVolume>("volume")
      .Field<&AudioSource::SetPitch>("pitch")
      .Field<&AudioSource::SetLoop>("loop")
      .Field<&AudioSource::SetPlayOnAwake>("playOnAwake")
      .Operation<&AudioSource::Play>("Play")
      .Operation<&AudioSource::Stop>("Stop");
}

// Leaves playing_ and endsAt_ at their defaults, so copying a playing source does not copy its
// playback.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

bool AudioSource::SetClip(std::string_view name, const AudioClipCatalog& catalog) {
  const AudioClip* found = catalog.Find(name);
  if (!found) {
    log::Error(ComponentLabel(*this) + ": no audio clip named \"" + std::string(name) + "\"; it keeps \"" +
               clip_.name + "\"");
    return false;
  }
  clip_ = *found;
  return true;
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) {
    log::Error(ComponentLabel(*this) + ": volume that is not a number refused; it keeps " + std::to_string(volume_));
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  // Play divides by the pitch, so zero must never be stored.
  if (!(std::isfinite(pitch) && pitch > 0)) {
    check::Refuse(ComponentLabel(*this) + ": pitch", pitch, "positive");
    return;
  }
  pitch_ = pitch;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  if (clip_.name.empty()) {
    log::Error(ComponentLabel(*this) + ": Play without a clip");
    return;
  }
  playing_ = true;
  // Fixed with the pitch of this moment: a 3 second clip at pitch 1.5 ends 2 seconds from now, and
  // a later SetPitch does not move that.
  endsAt_ = Now() + clip_.length / pitch_;
  Record(clip_, volume_, false);
}

// playing_ stays true after a clip runs out, so the time check is what ends it, and looping skips
// that check.
bool AudioSource::isPlaying() const { return playing_ && (loop_ || Now() < endsAt_); }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  if (clip.name.empty() || std::isnan(volumeScale)) {
    log::Error(ComponentLabel(*this) + ": one-shot refused: " +
               (clip.name.empty() ? "it has no clip" : "its volume scale is not a number"));
    return;
  }
  Record(clip, volume_ * std::clamp(volumeScale, 0.0f, 1.0f), true);
}

void AudioSource::OnEnable() {
  // Tests for a clip first, as Play would log an error without one.
  if (playOnAwake_ && !clip_.name.empty()) Play();
}

void AudioSource::Record(const AudioClip& clip, float volume, bool oneShot) {
  world()->Subsystem<AudioOutput>().Record(
      {clip.name, volume, pitch_, oneShot, Now(), gameObject().name(), Handle<AudioSource>(this), loop_ && !oneShot});
}

}  // namespace engine
