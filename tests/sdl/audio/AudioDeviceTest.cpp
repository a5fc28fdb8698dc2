/*
 * Opens audio output through SDL with its dummy driver and with a driver name that does not exist,
 * so both outcomes can be tested without a sound card. The device tests check opening, the log and
 * access to the mixer. The player tests then run a world frame on top and check that it empties
 * the list of played sounds either way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Log.h"
#include "sdl/audio/AudioDevice.h"
#include "sdl/audio/AudioPlayer.h"
#include "sdl/audio/Mixer.h"
#include "tests/support/ScopedEnv.h"

namespace sdl {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(REDOUBT_CONTENT_DIR) / "sounds";

// SDL's dummy driver opens a device that drains in real time, as on a machine with a sound card.
TEST(AudioDeviceTest, OpensTheOutputAndChangesTheMixerUnderItsLock) {
  engine::LogCapture log;
  // SDL reads this variable when its audio starts, so it must be set before the device is opened.
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Mixer mixer(48000);
  AudioDevice device(mixer);
  ASSERT_TRUE(device.Open()) << log.Lines().back();
  EXPECT_TRUE(device.isOpen());
  EXPECT_TRUE(device.Open()) << "opening again keeps the device";
  // The function has run by the time WithMixer returns, so the new volume can be read on the next
  // line.
  device.WithMixer([](Mixer& locked) { locked.SetListenerVolume(0.5f); });
  EXPECT_FLOAT_EQ(mixer.listenerVolume(), 0.5f);
  device.SetPaused(true);
  device.SetPaused(false);
  EXPECT_TRUE(log.Contains("audio: dummy at 48000 Hz"));
}

TEST(AudioDeviceTest, WithoutAnAudioDeviceItSaysSoOnceAndStaysClosed) {
  engine::LogCapture log;
  // SDL fails to start audio for a driver it does not know, which stands in for a machine without
  // sound.
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Mixer mixer(48000);
  AudioDevice device(mixer);
  EXPECT_FALSE(device.Open());
  EXPECT_FALSE(device.isOpen());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("the game plays silently"));
  // Without an open device the function still runs on the mixer, so callers need no separate path
  // for silence.
  device.WithMixer([](Mixer& direct) { direct.SetListenerVolume(0.25f); });
  EXPECT_FLOAT_EQ(mixer.listenerVolume(), 0.25f);
}

class AudioPlayerTest : public ::testing::TestWithParam<const char*> {};

// With or without a device, the window's frame hands its sounds on, so the played list never grows.
TEST_P(AudioPlayerTest, EachFrameTakesThePlayedSounds) {
  engine::LogCapture log;
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", GetParam());
  engine::World world;
  AudioPlayer player(world, kSounds);
  EXPECT_EQ(player.hasDevice(), std::string(GetParam()) == "dummy");
  EXPECT_GE(player.clips().size(), 13u);
  auto* source = world.CreateObject("SoundManager")->AddComponent<engine::AudioSource>();
  source->PlayOneShot(engine::AudioClip{"gunshot", 0.3f});
  source->PlayOneShot(engine::AudioClip{"explosion", 1.8f});
  ASSERT_EQ(world.Subsystem<engine::AudioOutput>().played().size(), 2u);
  // One step is enough: the player takes the two sounds queued above during the world's frame.
  world.Step(1.0 / 60);
  EXPECT_TRUE(world.Subsystem<engine::AudioOutput>().played().empty());
  EXPECT_FALSE(log.Contains("has no sound"));
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioPlayerTest, ::testing::Values("dummy", "no-such-driver"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest does not allow hyphens in test names, so "no-such-driver"
                           // cannot be used directly.
                           return std::string(info.param) == "dummy" ? "WithDevice" : "WithoutDevice";
                         });

}  // namespace
}  // namespace sdl
