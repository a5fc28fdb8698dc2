/*
 * Tests a source through the sounds it records in its world's audio output, where each play leaves
 * its clip, volume, pitch, time and emitter. Settings are clamped or refused when set, and Play or
 * PlayOneShot then combines them into a record. Whether a clip is still playing depends on real
 * time, so tests step the world frame by frame and ask again. The captured log tells apart what is
 * reported from what is silently ignored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/World.h"
#include "engine/media/AudioClipCatalog.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Sixty steps make one second, so frame counts below turn directly into clip lengths.
constexpr double kFrame = 1.0 / 60;

class AudioSourceTest : public ::testing::Test {
 protected:
  // Runs after the members below are initialised, so both the source and the clip exist although
  // they are declared later.
  AudioSourceTest() {
    source->SetClip(music);
  }

  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  // Declared first, so it already captures while the world and its objects are built and outlives
  // them on the way down.
  LogCapture log;
  World world;
  AudioOutput& output = world.Subsystem<AudioOutput>();
  GameObject* object = world.CreateObject("SoundManager");
  AudioSource* source = object->AddComponent<AudioSource>();
  const AudioClip music{"theme", 30};
  const AudioClip click{"click", 0.1f};
};

TEST_F(AudioSourceTest, PlaysAreRecordedWithVolumePitchTimeAndSource) {
  // Moves the clock on first, so that the recorded time can be told from a zero default.
  StepFrames(3);
  source->SetLoop(true);
  source->SetVolume(0.8f);
  source->SetPitch(2);
  source->Play();
  source->PlayOneShot(click, 0.5f);

  ASSERT_EQ(output.played().size(), 2u);
  const AudioOutput::PlayedSound& played = output.played()[0];
  EXPECT_EQ(played.clip, "theme");
  EXPECT_FLOAT_EQ(played.volume, 0.8f);
  EXPECT_EQ(played.pitch, 2);
  EXPECT_FALSE(played.oneShot);
  EXPECT_EQ(played.at, world.time().realtimeSinceStartup);
  EXPECT_EQ(played.source, "SoundManager");
  EXPECT_EQ(played.emitter, source);
  EXPECT_TRUE(played.loop);
  const AudioOutput::PlayedSound& shot = output.played()[1];
  EXPECT_EQ(shot.clip, "click");
  // The source's volume times the shot's scale: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(shot.volume, 0.4f);
  EXPECT_EQ(shot.pitch, 2);
  EXPECT_TRUE(shot.oneShot);
  EXPECT_EQ(shot.emitter, source);
  // A one-shot plays once even from a looping source.
  EXPECT_FALSE(shot.loop);

  world.Destroy(object);
  // The step completes the destruction; the record stays, but its emitter now reads as null.
  StepFrames(1);
  EXPECT_EQ(played.emitter.get(), nullptr);
}

TEST_F(AudioSourceTest, OneShotPlaysOnTopAndLeavesTheSourceClipPlaying) {
  source->Play();
  source->PlayOneShot(click);
  source->PlayOneShot(click);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), music);
  // One record for the clip and one for each of the two shots.
  EXPECT_EQ(output.played().size(), 3u);
}

TEST_F(AudioSourceTest, VolumeAndOneShotScaleAreClampedIntoZeroToOne) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    float volume;
    float scale;
    float recorded;
  };
  // Volume and scale are clamped separately before they are multiplied: an infinite volume becomes
  // 1, and 1 * 0.5 gives 0.5. Clamping just the product would give 1.
  const Case cases[] = {{-1, 1, 0}, {0.3f, 1, 0.3f}, {2, 1, 1}, {kInfinity, 0.5f, 0.5f}, {1, 3, 1}, {1, -2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " x " << c.scale);
    // Without this, entry 0 would stay that of the first case.
    output.Clear();
    source->SetVolume(c.volume);
    source->PlayOneShot(click, c.scale);
    ASSERT_EQ(output.played().size(), 1u);
    EXPECT_FLOAT_EQ(output.played()[0].volume, c.recorded);
  }
  // Clamping is silent, unlike the refusals in the next test.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSourceTest, ValuesItCannotPlayAreRefusedAndTheOldOnesKept) {
  source->SetVolume(0.5f);
  source->SetVolume(std::nanf(""));
  source->SetPitch(1.5f);
  // Pitch has no clamping to fall back on: zero, negative, NaN and infinite values are all
  // refused, though an infinite volume is accepted as 1.
  for (float pitch : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) source->SetPitch(pitch);
  source->PlayOneShot(click, std::nanf(""));
  source->PlayOneShot(AudioClip{});
  EXPECT_EQ(source->volume(), 0.5f);
  EXPECT_EQ(source->pitch(), 1.5f);
  EXPECT_TRUE(output.played().empty());
  // One line for the volume, four for the pitches and two for the one-shots, with their NaN scale
  // and empty clip.
  EXPECT_EQ(log.Lines().size(), 7u);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsReported) {
  source->SetClip(AudioClip{});
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(output.played().empty());
  EXPECT_EQ(log.Count("without a clip"), 1);
}

TEST_F(AudioSourceTest, ADisabledSourceOrInactiveObjectPlaysNothingAndSaysNothing) {
  const std::function<void()> silencers[] = {
      [this] { source->SetEnabled(false); },
      [this] { object->SetActive(false); },
  };
  for (const auto& silence : silencers) {
    // Undoes the previous silencer, so each round tests one cause on its own.
    source->SetEnabled(true);
    object->SetActive(true);
    silence();
    source->Play();
    source->PlayOneShot(click);
    EXPECT_FALSE(source->isPlaying());
  }
  EXPECT_TRUE(output.played().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthAtItsPitchInRealTimeEvenWhenTimeStands) {
  source->SetClip(AudioClip{"grenade_throw", 1});
  // One second at double pitch lasts 0.5 s, or 30 frames. After 29 the clip still plays and after
  // 31 it has ended; frame 30 itself is not checked, as rounding could decide it either way.
  source->SetPitch(2);
  // Stops game time, so the clip can end only if real time is what counts.
  world.SetTimeScale(0);
  source->Play();
  StepFrames(29);
  EXPECT_TRUE(source->isPlaying());
  StepFrames(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStop) {
  source->SetClip(click);
  source->SetLoop(true);
  source->Play();
  // Thirty frames are 0.5 s, five times the clip's length of 0.1 s.
  StepFrames(30);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsTheClipAndPlayOnAwakeStartsItAgainOnEnable) {
  source->SetLoop(true);
  source->SetPlayOnAwake(true);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  // The explicit Play and the start on enabling make two; disabling records nothing.
  EXPECT_EQ(output.played().size(), 2u);
}

TEST_F(AudioSourceTest, CopyOfAPlayingSourceHasItsSettingsButPlaysNothingYet) {
  source->SetPitch(1.25f);
  source->Play();
  GameObject* copy = world.Instantiate(*object);
  const auto* copied = copy->GetComponent<AudioSource>();
  // Settings are copied, but the running playback is not, and the output gains no second record.
  EXPECT_FALSE(copied->isPlaying());
  EXPECT_EQ(copied->clip(), music);
  EXPECT_EQ(copied->pitch(), 1.25f);
  EXPECT_EQ(output.played().size(), 1u);
}

TEST_F(AudioSourceTest, ClipByNameComesFromTheCatalogAndAnUnknownNameKeepsTheOld) {
  AudioClipCatalog catalog;
  catalog.Add("die", 1.5f);
  EXPECT_TRUE(source->SetClip("die", catalog));
  EXPECT_EQ(source->clip(), (AudioClip{"die", 1.5f}));
  // A failed lookup returns false, logs the name once and leaves the clip as it was.
  EXPECT_FALSE(source->SetClip("BossDie", catalog));
  EXPECT_EQ(source->clip().name, "die");
  EXPECT_EQ(log.Count("BossDie"), 1);
}

}  // namespace
}  // namespace engine
