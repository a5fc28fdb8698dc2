#include "render/audio/AudioFeed.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Log.h"

namespace render {
namespace {

// The played list names a source only by its object's name, so the source of a played clip is
// found among the live sources that play it: an object of that name whose enabled source has
// that clip and is still playing. Sources already matched in this update are taken last, so that
// two objects of one name starting the same clip in one frame get a voice each.
void CollectPlaying(const engine::GameObject& object, const engine::AudioOutput::PlayedSound& sound,
                    std::vector<engine::AudioSource*>& found) {
  if (!object.activeInHierarchy()) return;
  if (object.name() == sound.source) {
    for (engine::AudioSource* source : object.GetComponents<engine::AudioSource>()) {
      if (source->isActiveAndEnabled() && source->isPlaying() && source->clip().name == sound.clip) {
        found.push_back(source);
      }
    }
  }
  for (const auto& child : object.children()) CollectPlaying(*child, sound, found);
}

engine::AudioSource* FindSource(const engine::World& world, const engine::AudioOutput::PlayedSound& sound,
                                const std::vector<const engine::AudioSource*>& startedNow) {
  std::vector<engine::AudioSource*> found;
  for (const auto& root : world.roots()) CollectPlaying(*root, sound, found);
  const auto fresh = std::find_if(found.begin(), found.end(), [&](const engine::AudioSource* source) {
    return std::find(startedNow.begin(), startedNow.end(), source) == startedNow.end();
  });
  if (fresh != found.end()) return *fresh;
  return found.empty() ? nullptr : found.front();
}

}  // namespace

void AudioFeed::Update(engine::World& world, Mixer& mixer) {
  engine::AudioOutput& output = world.audio();
  mixer.SetListenerVolume(output.listenerVolume());
  std::vector<const engine::AudioSource*> startedNow;
  for (const engine::AudioOutput::PlayedSound& sound : output.played()) Start(world, sound, mixer, startedNow);
  output.Clear();
  Follow(mixer);
}

void AudioFeed::Start(engine::World& world, const engine::AudioOutput::PlayedSound& sound, Mixer& mixer,
                      std::vector<const engine::AudioSource*>& startedNow) {
  engine::AudioSource* source = nullptr;
  if (!sound.oneShot) {
    // A source stopped again since it started has nothing left to hear.
    source = FindSource(world, sound, startedNow);
    if (!source) return;
    startedNow.push_back(source);
    StopFollowing(*source, mixer);
  }
  const std::shared_ptr<const ClipPcm> clip = clips_.Find(sound.clip);
  if (!clip) {
    if (reportedClips_.emplace(sound.clip).second) {
      engine::log::Error("audio clip \"" + sound.clip + "\" has no sound in content/sounds: it plays silently");
    }
    return;
  }
  const Mixer::VoiceId voice = mixer.Play(clip, sound.volume, sound.pitch, source && source->loop());
  if (source && voice != Mixer::kNoVoice) followed_.push_back({source, voice});
}

void AudioFeed::Follow(Mixer& mixer) {
  std::erase_if(followed_, [&](const Followed& followed) {
    const engine::AudioSource* source = followed.source.get();
    if (!source || !source->isPlaying() || !mixer.IsPlaying(followed.voice)) {
      mixer.Stop(followed.voice);
      return true;
    }
    mixer.SetVolume(followed.voice, source->volume());
    return false;
  });
}

void AudioFeed::StopFollowing(const engine::AudioSource& source, Mixer& mixer) {
  std::erase_if(followed_, [&](const Followed& followed) {
    if (followed.source.get() != &source) return false;
    mixer.Stop(followed.voice);
    return true;
  });
}

}  // namespace render
