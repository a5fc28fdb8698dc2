/*
 * Plays synthetic clips through a mixer and checks the exact samples that come out, with no audio
 * device involved. Time moves only when Mix is called: Play, Stop and the volume setters change
 * state, and the following Mix calls render it, with volume changes spread over kRampFrames.
 * Constant clips make gains and sums visible, while ramps reveal which position in the clip was
 * read. Voices leave the count only as mixing reaches their end, so several tests mix past that
 * point before checking it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "sdl/audio/Mixer.h"

namespace sdl {
namespace {

constexpr int kRate = 48000;

// The length is in the clip's own frames, so the same count lasts twice as long when `rate` is
// halved.
std::shared_ptr<const ClipPcm> Constant(std::size_t frames, float level, int rate = kRate) {
  auto clip = std::make_shared<ClipPcm>();
  clip->sampleRate = rate;
  clip->samples.assign(frames, level);
  return clip;
}

// 0, 1, 2, ... scaled, so that where a voice reads in its clip shows in the output.
std::shared_ptr<const ClipPcm> Ramp(std::size_t frames, float scale) {
  auto clip = std::make_shared<ClipPcm>();
  clip->sampleRate = kRate;
  for (std::size_t i = 0; i < frames; ++i) clip->samples.push_back(static_cast<float>(i) * scale);
  return clip;
}

// Each test gets its own fixture, so voices and listener volume do not carry over between tests.
// The log capture is declared before the mixer and therefore covers its whole life, construction
// and destruction included.
class MixerTest : public ::testing::Test {
 protected:
  // Mixes `frames` mono frames.
  std::vector<float> Mix(std::size_t frames) {
    // Successive calls continue from where the last one stopped, so a test can split its mixing to
    // act between two stretches of sound.
    std::vector<float> out(frames);
    mixer.Mix(out, 1);
    return out;
  }

  // How many frames sound before the output falls silent for good.
  static std::size_t SoundingFrames(const std::vector<float>& out) {
    // Keeps one past the last non-zero sample, so zeros in the middle still count as sounding:
    // {0.5, 0, 0.5, 0} gives 3, and pure silence gives 0.
    std::size_t last = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] != 0) last = i + 1;
    }
    return last;
  }

  engine::LogCapture log;
  Mixer mixer{kRate};
};

TEST_F(MixerTest, PitchResamplesTheClipSoItsLengthDividesByThePitch) {
  struct Case {
    float pitch;
    int clipRate;
    std::size_t sounding;
  };
  // A clip made at half the output rate plays twice as long at pitch 1.
  const Case cases[] = {{1, kRate, 4800}, {2, kRate, 2400}, {0.5f, kRate, 9600}, {4, kRate, 1200}, {1, kRate / 2, 4800}};
  // Each clip lasts a tenth of a second at its own rate. At pitch 0.5, 4800 frames stretch to
  // 9600, and 2400 frames made at 24000 Hz fill 4800 output frames at pitch 1. Mixing 20000 frames
  // outlasts the longest case, so the shared mixer is empty again before the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip at " << c.clipRate << " Hz");
    ASSERT_NE(mixer.Play(Constant(c.clipRate / 10, 0.5f, c.clipRate), 1, c.pitch, false), Mixer::kNoVoice);
    EXPECT_EQ(SoundingFrames(Mix(20000)), c.sounding);
    EXPECT_EQ(mixer.voiceCount(), 0u);
  }
}

TEST_F(MixerTest, PitchTwoReadsEverySecondSample) {
  mixer.Play(Ramp(100, 0.001f), 1, 2, false);
  const std::vector<float> out = Mix(4);
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], 0.002f * static_cast<float>(i));
}

// Half pitch reads positions 0, 0.5, 1 and 1.5. Frame 1 lies midway between 0 and 0.01, and frame
// 3 midway between 0.01 and 0.02.
TEST_F(MixerTest, FractionalPitchInterpolatesBetweenSamples) {
  mixer.Play(Ramp(100, 0.01f), 1, 0.5f, false);
  const std::vector<float> out = Mix(4);
  EXPECT_FLOAT_EQ(out[1], 0.005f);
  EXPECT_FLOAT_EQ(out[3], 0.015f);
}

TEST_F(MixerTest, SourceVolumeTimesListenerVolumeScalesTheSound) {
  struct Case {
    float volume;
    float listener;
  };
  const Case cases[] = {{1, 1}, {0.5f, 1}, {1, 0.25f}, {0.5f, 0.5f}, {0, 1}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", listener " << c.listener);
    Mixer scaled(kRate);
    scaled.SetListenerVolume(c.listener);
    // Has to be mixed before the voice starts, or the first frames would still carry the
    // listener's glide. The voice's own volume needs no such wait: it applies in full from its
    // first frame.
    std::vector<float> settle(Mixer::kRampFrames);
    scaled.Mix(settle, 1);  // the listener volume glides from 1 to its new value
    scaled.Play(Constant(1000, 0.6f), c.volume, 1, false);
    std::vector<float> out(10);
    scaled.Mix(out, 1);
    for (float sample : out) EXPECT_FLOAT_EQ(sample, 0.6f * c.volume * c.listener);
  }
}

// The glide starts from the old level at frame 0 and falls on each frame, with no jump and no
// plateau. The voice loops, so it is still there at volume 0 and comes back when the listener
// volume is raised.
TEST_F(MixerTest, ListenerVolumeAppliesToSoundsAlreadyPlayingWithoutAStep) {
  mixer.Play(Constant(10000, 0.5f), 1, 1, true);
  mixer.SetListenerVolume(0);
  const std::vector<float> out = Mix(Mixer::kRampFrames + 10);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  for (std::size_t i = 1; i < Mixer::kRampFrames; ++i) EXPECT_LT(out[i], out[i - 1]) << "frame " << i;
  EXPECT_EQ(out[Mixer::kRampFrames + 5], 0);
  mixer.SetListenerVolume(1);
  EXPECT_FLOAT_EQ(Mix(Mixer::kRampFrames + 1).back(), 0.5f);
}

TEST_F(MixerTest, VolumeChangeGlidesToTheNewLevel) {
  const Mixer::VoiceId voice = mixer.Play(Constant(10000, 0.8f), 1, 1, false);
  mixer.SetVolume(voice, 0.25f);
  const std::vector<float> out = Mix(Mixer::kRampFrames + 5);
  EXPECT_FLOAT_EQ(out[0], 0.8f);
  // Halfway through a straight-line glide the gain is the mean of both ends: 0.8 * (1 + 0.25) / 2
  // = 0.5.
  EXPECT_NEAR(out[Mixer::kRampFrames / 2], 0.8f * (1 + 0.25f) / 2, 1e-3);
  EXPECT_FLOAT_EQ(out.back(), 0.2f);
}

TEST_F(MixerTest, OneShotsOnTopOfEachOtherSum) {
  mixer.Play(Constant(100, 0.1f), 1, 1, false);
  mixer.Play(Constant(50, 0.2f), 0.5f, 1, false);
  mixer.Play(Ramp(100, 0.001f), 1, 1, false);
  EXPECT_EQ(mixer.voiceCount(), 3u);
  const std::vector<float> out = Mix(200);
  // At frame 10 all three clips sound: 0.1, then 0.2 at half volume, then the ramp's 0.010. By
  // frame 60 the 50-frame clip has ended and adds nothing, leaving 0.16.
  EXPECT_FLOAT_EQ(out[10], 0.1f + 0.1f + 0.010f);
  EXPECT_FLOAT_EQ(out[60], 0.1f + 0.060f);
  EXPECT_EQ(out[150], 0);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(MixerTest, LoudSumsAreLimitedBelowOneAndQuietOnesPassUnchanged) {
  struct Case {
    float level;
    int voices;
  };
  // Up to the knee the sum is exact; above it the output rises with the sum but never passes 1.
  const Case cases[] = {{0.2f, 3}, {0.3f, 3}, {0.5f, 2}, {0.9f, 2}, {1, 8}, {-0.9f, 3}};
  // The positive sums run 0.6, 0.9, 1, 1.8 and 8, so each output can be compared with the one
  // before it. New positive cases have to keep this rising order.
  float previous = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.voices << " voices at " << c.level);
    Mixer loud(kRate);
    for (int i = 0; i < c.voices; ++i) loud.Play(Constant(100, c.level), 1, 1, false);
    std::vector<float> out(1);
    loud.Mix(out, 1);
    const float sum = c.level * static_cast<float>(c.voices);
    if (std::abs(sum) <= Mixer::kLimiterKnee) {
      EXPECT_FLOAT_EQ(out[0], sum);
    } else {
      EXPECT_LE(std::abs(out[0]), 1.0f);
      EXPECT_GT(std::abs(out[0]), Mixer::kLimiterKnee);
      EXPECT_EQ(std::signbit(out[0]), std::signbit(sum));
    }
    // The negative case is left out of the rising comparison; it is there for the sign check
    // above.
    if (sum > 0) {
      EXPECT_GE(out[0], previous) << "a louder sum never comes out quieter";
      previous = out[0];
    }
  }
}

// Frame 100 reads sample 0 again, and frame 349 reads 349 - 300 = 49. The long second mix goes
// round another thousand times without ending the voice.
TEST_F(MixerTest, LoopingMusicContinuesPastItsEndFromTheStart) {
  const Mixer::VoiceId music = mixer.Play(Ramp(100, 0.001f), 1, 1, true);
  const std::vector<float> out = Mix(350);
  EXPECT_FLOAT_EQ(out[99], 0.099f);
  EXPECT_FLOAT_EQ(out[100], 0);
  EXPECT_FLOAT_EQ(out[105], 0.005f);
  EXPECT_FLOAT_EQ(out[349], 0.049f);
  EXPECT_TRUE(mixer.IsPlaying(music));
  Mix(100000);
  EXPECT_TRUE(mixer.IsPlaying(music));
}

TEST_F(MixerTest, LoopAtAPitchWrapsWithoutLosingItsPlace) {
  mixer.Play(Ramp(10, 0.05f), 1, 3, true);
  const std::vector<float> out = Mix(5);
  // Positions 0, 3, 6, 9, then 12 wraps to 2.
  EXPECT_FLOAT_EQ(out[3], 0.45f);
  // Going back to sample 0 instead of keeping the overshoot of 2 would give 0 here.
  EXPECT_FLOAT_EQ(out[4], 0.1f);
}

TEST_F(MixerTest, StopFadesTheVoiceOutAndEndsIt) {
  const Mixer::VoiceId music = mixer.Play(Constant(100000, 0.5f), 1, 1, true);
  const Mixer::VoiceId shot = mixer.Play(Constant(100000, 0.25f), 1, 1, false);
  Mix(10);
  mixer.Stop(music);
  // A stopped voice reports as not playing at once, although it still sounds while it fades out.
  EXPECT_FALSE(mixer.IsPlaying(music));
  EXPECT_TRUE(mixer.IsPlaying(shot));
  const std::vector<float> out = Mix(Mixer::kRampFrames + 10);
  // Midway through the fade some of the music is still added to the shot's steady 0.25. Afterwards
  // the shot alone remains.
  EXPECT_GT(out[Mixer::kRampFrames / 2], 0.25f);
  EXPECT_FLOAT_EQ(out.back(), 0.25f);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.Stop(shot);
  // A second Stop, and a volume change on a voice that has already ended, must do no harm and
  // bring nothing back.
  mixer.Stop(shot);
  mixer.SetVolume(music, 1);
  Mix(Mixer::kRampFrames + 1);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_EQ(SoundingFrames(Mix(100)), 0u);
}

TEST_F(MixerTest, EveryChannelGetsTheSameSignal) {
  mixer.Play(Ramp(10, 0.1f), 1, 1, false);
  // The filler value shows that Mix overwrites the buffer instead of adding to it. Seven samples
  // hold three whole stereo frames, and the odd one left over is set to 0. With zero channels the
  // whole buffer is cleared.
  std::vector<float> out(7, 9.0f);
  mixer.Mix(out, 2);
  EXPECT_EQ(out, (std::vector<float>{0, 0, 0.1f, 0.1f, 0.2f, 0.2f, 0}));
  std::vector<float> none(4, 9.0f);
  mixer.Mix(none, 0);
  EXPECT_EQ(none, std::vector<float>(4, 0.0f));
}

// The music is the oldest voice but it loops, so it is spared and the oldest one-shot is dropped
// instead. The loop counts from 2 because two voices already play, and the Play after it is the
// first beyond the limit.
TEST_F(MixerTest, WithEveryVoiceTakenTheOldestOneShotMakesRoom) {
  const Mixer::VoiceId music = mixer.Play(Constant(1000, 0.01f), 1, 1, true);
  const Mixer::VoiceId oldest = mixer.Play(Constant(1000, 0.01f), 1, 1, false);
  for (std::size_t i = 2; i < Mixer::kMaxVoices; ++i) mixer.Play(Constant(1000, 0.01f), 1, 1, false);
  const Mixer::VoiceId newest = mixer.Play(Constant(1000, 0.01f), 1, 1, false);
  EXPECT_NE(newest, Mixer::kNoVoice);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_FALSE(mixer.IsPlaying(oldest));
  EXPECT_TRUE(mixer.IsPlaying(newest));
}

TEST_F(MixerTest, RefusesVoicesItCannotPlay) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(mixer.Play(nullptr, 1, 1, false), Mixer::kNoVoice);
  EXPECT_EQ(mixer.Play(Constant(0, 0), 1, 1, false), Mixer::kNoVoice);
  EXPECT_EQ(mixer.Play(Constant(10, 1, 0), 1, 1, false), Mixer::kNoVoice);
  for (float pitch : {0.0f, -1.0f, nan, infinity}) EXPECT_EQ(mixer.Play(Constant(10, 1), 1, pitch, false), Mixer::kNoVoice);
  for (float volume : {-0.5f, nan, infinity}) EXPECT_EQ(mixer.Play(Constant(10, 1), volume, 1, false), Mixer::kNoVoice);
  // One line for each refusal: three unusable clips, four pitches and three volumes. The check
  // comes before the full-mixer case below, which logs a refusal too.
  EXPECT_EQ(log.Count("mixer:"), 10);
  // Only one-shots give way to a new voice, so with loops in every slot even a valid Play is
  // refused.
  for (std::size_t i = 0; i < Mixer::kMaxVoices; ++i) mixer.Play(Constant(10, 0.01f), 1, 1, true);
  EXPECT_EQ(mixer.Play(Constant(10, 1), 1, 1, false), Mixer::kNoVoice);
  EXPECT_TRUE(log.Contains("voices loop"));
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
}

}  // namespace
}  // namespace sdl
