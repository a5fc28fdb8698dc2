/*
 * Turns the sounds the world recorded since the last update into mixer voices, then keeps the
 * voices of live sources in step with them. One-shots are started and left to play out; other
 * sounds are remembered with their source, so that later updates can change their volume or stop
 * them.
 */
#include "sdl/audio/AudioFeed.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Log.h"

namespace sdl {
namespace {

// The source of a played clip that is still worth hearing: stopped, disabled, hidden, destroyed
// or moved on to another clip since it started, it has nothing left to play.
engine::AudioSource* StillPlaying(const engine::AudioOutput::PlayedSound& sound) {
  engine::AudioSource* source = sound.emitter.get();
  if (!source || !source->isActiveAndEnabled() || !source->isPlaying() || source->clip().name != sound.clip) {
    return nullptr;
  }
  return source;
}

}  // namespace

void AudioFeed::Update(engine::World& world, Mixer& mixer) {
  engine::AudioOutput& output = world.Subsystem<engine::AudioOutput>();
  mixer.SetListenerVolume(output.listenerVolume() * masterVolume_);
  for (const engine::AudioOutput::PlayedSound& sound : output.played()) Start(sound, output, mixer);
  // Cleared only after the loop has read the list; sounds left in it would start again on the next
  // update.
  output.Clear();
  Follow(output, mixer);
}

void AudioFeed::SetMasterVolume(float volume) {
  // NaN has to be caught here because std::clamp would let it through. Infinities are clamped like
  // other values: 1.5 and +infinity both become 1.
  if (std::isnan(volume)) {
    engine::log::Error("master volume that is not a number refused; it stays " + std::to_string(masterVolume_));
    return;
  }
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioFeed::Start(const engine::AudioOutput::PlayedSound& sound, const engine::AudioOutput& output, Mixer& mixer) {
  engine::AudioSource* source = nullptr;
  // A one-shot keeps a null source, so it is not followed and its volume stays as computed at the
  // start.
  if (!sound.oneShot) {
    source = StillPlaying(sound);
    if (!source) return;
    // A source has at most one followed voice: playing it again cuts off the earlier one.
    StopFollowing(*source, mixer);
  }
  const std::shared_ptr<const ClipPcm> clip = clips_.Find(sound.clip);
  if (!clip) {
    // The insert succeeds only the first time a name is seen, so a missing clip played repeatedly
    // logs one line.
    if (reportedClips_.emplace(sound.clip).second) {
      engine::log::Error("audio clip \"" + sound.clip + "\" has no sound in content/sounds: it plays silently");
    }
    return;
  }
  const Mixer::VoiceId voice = mixer.Play(clip, sound.volume * output.PlayerVolumeFor(sound.loop), sound.pitch, sound.loop);
  if (source && voice != Mixer::kNoVoice) followed_.push_back({source, voice});
}

void AudioFeed::Follow(const engine::AudioOutput& output, Mixer& mixer) {
  std::erase_if(followed_, [&](const Followed& followed) {
    const engine::AudioSource* source = followed.source.get();
    // Reached when the source is destroyed or stopped, or the voice has ended; both sides are then
    // dropped together.
    if (!source || !source->isPlaying() || !mixer.IsPlaying(followed.voice)) {
      mixer.Stop(followed.voice);
      return true;
    }
    mixer.SetVolume(followed.voice, source->volume() * output.PlayerVolumeFor(source->loop()));
    return false;
  });
}

void AudioFeed::StopFollowing(const engine::AudioSource& source, Mixer& mixer) {
  std::erase_if(followed_, [&](const Followed& followed) {
    // Compares addresses, so an entry whose source is gone does not match and is left for Follow
    // to remove.
    if (followed.source.get() != &source) return false;
    mixer.Stop(followed.voice);
    return true;
  });
}

}  // namespace sdl
