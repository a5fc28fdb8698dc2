/*
 * Joins the world's frame for as long as it lives and, once a frame, hands the sounds the world
 * started to the mixer through the device.
 */
#include "sdl/audio/AudioPlayer.h"

#include "engine/core/World.h"

namespace sdl {

AudioPlayer::AudioPlayer(engine::World& world, const std::filesystem::path& soundsFolder) : world_(world) {
  clips_.LoadFolder(soundsFolder, kSampleRate);
  device_.Open();
  world_.AddSystem(*this);
}

AudioPlayer::~AudioPlayer() { world_.RemoveSystem(*this); }

void AudioPlayer::Render(engine::World& world) {
  if (!device_.isOpen()) {
    world.Subsystem<engine::AudioOutput>().Clear();
    return;
  }
  device_.WithMixer([&](Mixer& mixer) { feed_.Update(world, mixer); });
}

}  // namespace sdl
