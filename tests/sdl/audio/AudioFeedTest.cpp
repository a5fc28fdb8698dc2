/*
 * Plays sounds through a world's audio sources, lets the feed turn them into mixer voices, and
 * checks the numbers the mixer puts out. The clips hold one constant level, so an output sample is
 * simply the sum of each voice's level times its volumes. One-shots are started and left to end,
 * while a clip started with Play is followed, so later changes to its source reach its voice.
 * Nothing reaches the mixer until Frame has stepped the world and updated the feed, and volume
 * changes then glide, which SettledLevel skips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Log.h"
#include "sdl/audio/AudioFeed.h"
#include "sdl/audio/ClipBank.h"
#include "sdl/audio/Mixer.h"

namespace sdl {
namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60;

std::shared_ptr<const ClipPcm> Constant(std::size_t frames, float level) {
  auto clip = std::make_shared<ClipPcm>();
  clip->samples.assign(frames, level);
  return clip;
}

// A world whose sources play a short shot (0.1 s of 0.1) and a one-second music clip (0.2); the
// feed passes what they play to a mixer after each frame, as the window's render step does.
class AudioFeedTest : public ::testing::Test {
 protected:
  // The shot is 4800 frames long and the music 48000. The music source loops but stays silent
  // until a test plays it.
  AudioFeedTest() {
    bank.Add("shot", Constant(kRate / 10, 0.1f));
    bank.Add("music", Constant(kRate, 0.2f));
    music->SetClip(engine::AudioClip{"music", 1});
    music->SetLoop(true);
  }

  void Frame() {
    // The step comes first, so the feed sees the sources as they are after the frame.
    world.Step(kFrame);
    feed.Update(world, mixer);
  }

  // The mixer's next output frame.
  float Level() {
    // Reading the level also moves every voice on by one frame.
    std::vector<float> out(1);
    mixer.Mix(out, 1);
    return out[0];
  }

  // Mixes past every volume glide and returns the level then.
  float SettledLevel() {
    // One frame more than the glide, so the last sample lies past its end.
    std::vector<float> out(Mixer::kRampFrames + 1);
    mixer.Mix(out, 1);
    return out.back();
  }

  engine::LogCapture log;
  engine::World world;
  ClipBank bank;
  Mixer mixer{kRate};
  // The feed is built from the bank, and the sources below from the world and the manager, so the
  // order of these members matters.
  AudioFeed feed{bank};
  engine::GameObject* manager = world.CreateObject("SoundManager");
  engine::AudioSource* effects = manager->AddComponent<engine::AudioSource>();
  engine::AudioSource* music = world.CreateObject("Music")->AddComponent<engine::AudioSource>();
  const engine::AudioClip shot{"shot", 0.1f};
};

TEST_F(AudioFeedTest, OneShotsPlayOnTopOfEachOtherAtTheirVolumeAndPitch) {
  effects->SetVolume(0.5f);
  effects->PlayOneShot(shot);
  // Changed after the first shot was played, which keeps pitch 1. The second is played at the
  // source's volume times its own scale, 0.5 * 0.5 = 0.25, so the level is 0.05 + 0.025 = 0.075.
  effects->SetPitch(2);
  effects->PlayOneShot(shot, 0.5f);
  Frame();
  EXPECT_TRUE(world.Subsystem<engine::AudioOutput>().played().empty()) << "the played list is cleared once read";
  EXPECT_EQ(mixer.voiceCount(), 2u);
  EXPECT_FLOAT_EQ(Level(), 0.1f * 0.5f + 0.1f * 0.25f);
  // 2400 frames, half of the shot's 4800. At pitch 2 the second shot is used up by then, while the
  // first plays on at 0.05.
  std::vector<float> halfTheShot(kRate / 20);
  mixer.Mix(halfTheShot, 1);
  EXPECT_EQ(mixer.voiceCount(), 1u) << "the pitch-2 shot has ended at half its length";
  EXPECT_FLOAT_EQ(Level(), 0.05f);
  EXPECT_EQ(feed.followedCount(), 0u);
}

TEST_F(AudioFeedTest, MusicLoopsAndFollowsItsSourceVolume) {
  music->SetVolume(0.5f);
  music->Play();
  Frame();
  EXPECT_FLOAT_EQ(Level(), 0.1f);
  // Two seconds of a one-second clip, so it must have wrapped around to be heard at the end.
  std::vector<float> pastTheEnd(2 * kRate);
  mixer.Mix(pastTheEnd, 1);
  EXPECT_FLOAT_EQ(pastTheEnd.back(), 0.1f);
  music->SetVolume(1);
  Frame();
  // The volume doubles from 0.5 to 1 while the voice is playing, so the level is read after the
  // glide.
  EXPECT_FLOAT_EQ(SettledLevel(), 0.2f);
  EXPECT_EQ(feed.followedCount(), 1u);
}

TEST_F(AudioFeedTest, StoppingDisablingHidingOrDestroyingTheSourceStopsItsMusic) {
  struct Case {
    const char* name;
    void (*stop)(engine::World&, engine::AudioSource&);
  };
  const Case cases[] = {
      {"Stop", [](engine::World&, engine::AudioSource& source) { source.Stop(); }},
      {"disabled", [](engine::World&, engine::AudioSource& source) { source.SetEnabled(false); }},
      {"object hidden", [](engine::World&, engine::AudioSource& source) { source.gameObject().SetActive(false); }},
      {"object destroyed", [](engine::World& world, engine::AudioSource& source) { world.Destroy(&source.gameObject()); }},
  };
  // The cases share one world, feed and mixer, so each has to leave no voice and no followed
  // source behind for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* source = world.CreateObject(c.name)->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip{"music", 1});
    source->SetLoop(true);
    source->Play();
    Frame();
    ASSERT_FLOAT_EQ(SettledLevel(), 0.2f);
    // The last case destroys the source's object, so the pointer is not used after this call.
    c.stop(world, *source);
    Frame();
    EXPECT_EQ(SettledLevel(), 0);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(feed.followedCount(), 0u);
  }
}

TEST_F(AudioFeedTest, PlayingAgainRestartsTheClipInsteadOfAddingOne) {
  music->Play();
  Frame();
  // A restart of a playing clip and two starts within one frame must still give a single voice; a
  // second one would raise the level to 0.4.
  music->Play();
  music->Play();
  Frame();
  EXPECT_FLOAT_EQ(SettledLevel(), 0.2f);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_EQ(feed.followedCount(), 1u);
}

TEST_F(AudioFeedTest, AClipStoppedBeforeTheMixerHeardOfItIsNotPlayed) {
  music->Play();
  // Both calls fall within one frame, so the feed finds nothing to start.
  music->Stop();
  Frame();
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioFeedTest, SourcesOfTheSameNameEachGetTheirOwnVoice) {
  auto* second = world.CreateObject("Music")->AddComponent<engine::AudioSource>();
  second->SetClip(engine::AudioClip{"music", 1});
  second->SetLoop(true);
  music->Play();
  second->Play();
  Frame();
  EXPECT_EQ(feed.followedCount(), 2u);
  // Voices belong to the source and not to its object's name: stopping this one must leave the
  // other "Music" at 0.2.
  second->Stop();
  Frame();
  EXPECT_FLOAT_EQ(SettledLevel(), 0.2f);
  EXPECT_EQ(feed.followedCount(), 1u);
}

TEST_F(AudioFeedTest, ASourceStartingBesideAPlayingNamesakeGetsTheVoiceItself) {
  music->Play();
  Frame();
  // Created only once the first is playing, so a match by name would take it for the source
  // already followed. Two voices give 0.2 + 0.2 = 0.4.
  auto* second = world.CreateObject("Music")->AddComponent<engine::AudioSource>();
  second->SetClip(engine::AudioClip{"music", 1});
  second->SetLoop(true);
  second->Play();
  Frame();
  EXPECT_EQ(feed.followedCount(), 2u) << "the first keeps its voice, the second gets one";
  EXPECT_FLOAT_EQ(SettledLevel(), 0.4f);
  music->Stop();
  Frame();
  EXPECT_EQ(feed.followedCount(), 1u);
  EXPECT_FLOAT_EQ(SettledLevel(), 0.2f);
}

TEST_F(AudioFeedTest, TheListenerVolumeSilencesEverythingAndComesBack) {
  music->Play();
  world.Subsystem<engine::AudioOutput>().SetListenerVolume(0);
  Frame();
  // The shot is started while everything is muted. It must be running silently rather than
  // skipped, because it is heard again with the music once the volume returns.
  effects->PlayOneShot(shot);
  Frame();
  EXPECT_EQ(SettledLevel(), 0);
  world.Subsystem<engine::AudioOutput>().SetListenerVolume(1);
  Frame();
  EXPECT_FLOAT_EQ(SettledLevel(), 0.2f + 0.1f);
}

TEST_F(AudioFeedTest, TheMasterVolumeScalesTheGamesListenerVolume) {
  music->Play();
  world.Subsystem<engine::AudioOutput>().SetListenerVolume(0.5f);
  feed.SetMasterVolume(0.5f);
  Frame();
  // The two halves multiply to 0.25, which brings the music's 0.2 down to 0.05.
  EXPECT_FLOAT_EQ(SettledLevel(), 0.2f * 0.25f);
  // Values above 1 are limited to 1. The NaN below is refused instead, so the volume keeps its
  // last value.
  feed.SetMasterVolume(4);
  EXPECT_EQ(feed.masterVolume(), 1);
  feed.SetMasterVolume(std::nanf(""));
  EXPECT_EQ(feed.masterVolume(), 1);
  EXPECT_EQ(log.Count("master volume that is not a number refused"), 1);
}

TEST_F(AudioFeedTest, ThePlayersMusicAndEffectsVolumesEachScaleTheirOwnSounds) {
  auto& output = world.Subsystem<engine::AudioOutput>();
  output.SetPlayerVolumes(0.5f, 0);
  music->Play();
  effects->PlayOneShot(shot);
  Frame();
  EXPECT_FLOAT_EQ(SettledLevel(), 0.2f * 0.5f) << "the shot is silent, the music at half";
  // Music falls to 0.2 * 0.25 = 0.05 and the new shot adds its full 0.1. The earlier shot adds
  // nothing: it keeps the zero effects volume it was played with.
  output.SetPlayerVolumes(0.25f, 1);
  effects->PlayOneShot(shot);
  Frame();
  EXPECT_FLOAT_EQ(SettledLevel(), 0.2f * 0.25f + 0.1f) << "the playing music follows at once";
  // One bad value refuses the whole call, so the valid 0.5 for effects is not applied either.
  output.SetPlayerVolumes(std::nanf(""), 0.5f);
  EXPECT_EQ(output.musicVolume(), 0.25f);
  EXPECT_EQ(output.effectsVolume(), 1);
  EXPECT_EQ(log.Count("music or effects volume that is not a number refused"), 1);
}

TEST_F(AudioFeedTest, AClipWithoutASoundIsLoggedOnceAndSkipped) {
  const engine::AudioClip unknown{"whistle", 1};
  // Two plays in one frame and a third in the next share a single log line, so a sound missing
  // from the bank cannot fill the log.
  effects->PlayOneShot(unknown);
  effects->PlayOneShot(unknown);
  Frame();
  effects->PlayOneShot(unknown);
  Frame();
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_EQ(log.Count("audio clip \"whistle\" has no sound"), 1);
}

}  // namespace
}  // namespace sdl
