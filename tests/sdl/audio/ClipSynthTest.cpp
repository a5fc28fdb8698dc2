/*
 * Turns small JSON sound descriptions into samples and measures them, counting rising zero
 * crossings for pitch and taking absolute peaks for loudness, instead of comparing with stored
 * waveforms. Each synthesis test passes its JSON through the parser and then the synthesizer at
 * one fixed rate, so a parse error shows up there as a test failure. The later tests load the
 * game's own sound folder through the clip bank, and check which names the bank takes or refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/SoundDescription.h"
#include "engine/platform/Log.h"
#include "sdl/audio/ClipBank.h"
#include "sdl/audio/ClipSynth.h"

namespace sdl {
namespace {

using engine::SoundDescription;
constexpr int kRate = 48000;

// A description that fails to parse records a non-fatal failure with the parser's message and
// yields a default clip, so the calling test runs on and may report further failures that follow
// from the first.
ClipPcm Synthesize(const std::string& json) {
  std::string error;
  const auto description = SoundDescription::Parse("test", json, error);
  EXPECT_TRUE(description) << error;
  return description ? ClipSynth::Synthesize(*description, kRate) : ClipPcm{};
}

// Upward zero crossings between two times, in seconds.
int RisingCrossings(const ClipPcm& clip, double from, double to) {
  // A crossing is a negative sample followed by one at or above zero. A tone that starts at zero
  // has no negative sample before its first rise, so a full second of 440 Hz can count 439, which
  // is why callers allow a tolerance.
  int crossings = 0;
  const auto first = static_cast<std::size_t>(from * kRate);
  // The end is held to the clip's length, so a range that runs past the clip is cut short and
  // never reads outside the samples.
  const auto last = std::min(clip.frames(), static_cast<std::size_t>(to * kRate));
  for (std::size_t i = first + 1; i < last; ++i) crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  return crossings;
}

// Covers the frames from `from` up to but not including `to`, cut at the clip's end. An empty
// range gives 0, the same as silence.
float Peak(const ClipPcm& clip, double from, double to) {
  float peak = 0;
  const auto last = std::min(clip.frames(), static_cast<std::size_t>(to * kRate));
  for (auto i = static_cast<std::size_t>(from * kRate); i < last; ++i) peak = std::max(peak, std::abs(clip.samples[i]));
  return peak;
}

// Half a second at 48000 Hz is 24000 frames, of which the layer fills 4800 up to 14400. With no
// attack or release the square wave is at full level throughout, and the frames on either side
// must be exactly zero.
TEST(ClipSynthTest, TheClipHasTheDescribedLengthAndLayersStartWhereTold) {
  const ClipPcm clip = Synthesize(R"({"length": 0.5, "layers": [
      {"wave": "square", "frequency": 100, "start": 0.1, "length": 0.2, "attack": 0, "release": 0}]})");
  EXPECT_EQ(clip.sampleRate, kRate);
  EXPECT_EQ(clip.frames(), 24000u);
  EXPECT_DOUBLE_EQ(clip.seconds(), 0.5);
  EXPECT_EQ(Peak(clip, 0, 0.1), 0);
  EXPECT_FLOAT_EQ(Peak(clip, 0.1, 0.3), 1);
  EXPECT_EQ(Peak(clip, 0.3, 0.5), 0);
}

TEST(ClipSynthTest, TonesHaveTheirFrequencyAndGlidesMoveFromOneToTheOther) {
  for (const char* wave : {"sine", "square", "triangle", "saw"}) {
    const ClipPcm clip = Synthesize(std::string(R"({"length": 1, "layers": [{"wave": ")") + wave +
                                    R"(", "frequency": 440}]})");
    EXPECT_NEAR(RisingCrossings(clip, 0, 1), 440, 1) << wave;
  }
  const ClipPcm glide = Synthesize(R"({"length": 1, "layers": [{"wave": "sine", "frequency": 200, "frequencyEnd": 800}]})");
  // The factors are the mean frequency over a tenth of a second when the glide moves by equal
  // ratios, 200 * 4^t. The first tenth averages about 1.07 times 200 Hz, giving 21.4 crossings,
  // and the last about 0.94 times 800 Hz, giving 75.2.
  EXPECT_NEAR(RisingCrossings(glide, 0, 0.1), 200 * 0.1 * 1.07, 2);
  EXPECT_NEAR(RisingCrossings(glide, 0.9, 1), 800 * 0.1 * 0.94, 2);
}

// A square wave's absolute value is its envelope, so a short peak window reads the envelope
// directly. While the level rises the window ends at the moment of interest, and while it falls
// the window starts there, because that is where its maximum lies.
TEST(ClipSynthTest, TheEnvelopeRisesDecaysAndFadesOut) {
  const ClipPcm clip = Synthesize(R"({"length": 1, "layers": [
      {"wave": "square", "frequency": 1000, "volume": 0.8, "attack": 0.1, "decay": 0.2, "release": 0.1}]})");
  EXPECT_NEAR(Peak(clip, 0.045, 0.05), 0.8 * 0.5, 0.01);
  EXPECT_NEAR(Peak(clip, 0.1, 0.101), 0.8, 0.01);
  // Decay is a time constant counted from the end of the attack: 0.1 + 0.2 is one constant later,
  // so the level is 0.8 / e, about 0.294.
  EXPECT_NEAR(Peak(clip, 0.3, 0.301), 0.8 / std::exp(1.0), 0.01);
  // At 0.95 the decay has run for 0.85 s, or 4.25 constants, and the release that began at 0.9 is
  // half done, hence the extra 0.5.
  EXPECT_NEAR(Peak(clip, 0.95, 0.951), 0.8 * std::exp(-4.25) * 0.5, 0.002);
  EXPECT_LT(Peak(clip, 0.999, 1), 0.001);
}

// Note times count from the layer's start, so the notes sound from 0.1 to 0.3 and from 0.6 to 0.8.
// In 0.2 s, 440 Hz makes 88 cycles and 880 Hz makes 176.
TEST(ClipSynthTest, NotesSoundOnlyAtTheirTimesWithTheirPitchAndVolume) {
  const ClipPcm clip = Synthesize(R"({"length": 1, "layers": [{"wave": "sine", "start": 0.1, "attack": 0, "release": 0,
      "notes": [{"at": 0, "length": 0.2, "note": "A4"}, {"at": 0.5, "length": 0.2, "frequency": 880, "volume": 0.5}]}]})");
  EXPECT_EQ(Peak(clip, 0, 0.1), 0);
  EXPECT_NEAR(RisingCrossings(clip, 0.1, 0.3), 88, 1);
  EXPECT_NEAR(Peak(clip, 0.1, 0.3), 1, 1e-3);
  EXPECT_EQ(Peak(clip, 0.3, 0.6), 0);
  EXPECT_NEAR(RisingCrossings(clip, 0.6, 0.8), 176, 1);
  EXPECT_NEAR(Peak(clip, 0.6, 0.8), 0.5, 1e-3);
  EXPECT_EQ(Peak(clip, 0.8, 1), 0);
}

TEST(ClipSynthTest, NoiseIsTheSameEachTimeAndTheLowPassTakesOutItsHighs) {
  const char* noise = R"({"length": 0.5, "layers": [{"wave": "noise"}]})";
  // Compares whole sample vectors from two separate runs, so noise drawn from a changing seed
  // would fail here.
  EXPECT_EQ(Synthesize(noise).samples, Synthesize(noise).samples);
  // How much the signal changes from one sample to the next: high frequencies change it most.
  const auto roughness = [](const ClipPcm& clip) {
    double sum = 0;
    for (std::size_t i = 1; i < clip.frames(); ++i) sum += std::abs(clip.samples[i] - clip.samples[i - 1]);
    return sum / static_cast<double>(clip.frames());
  };
  const ClipPcm raw = Synthesize(noise);
  const ClipPcm muffled = Synthesize(R"({"length": 0.5, "layers": [{"wave": "noise", "lowpass": 500}]})");
  EXPECT_GT(Peak(raw, 0.1, 0.4), 0.9);
  EXPECT_LT(roughness(muffled), roughness(raw) / 10);
}

TEST(ClipSynthTest, LayersAddUp) {
  const ClipPcm one = Synthesize(R"({"length": 0.1, "layers": [{"wave": "sine", "frequency": 300, "volume": 0.3}]})");
  const ClipPcm two = Synthesize(R"({"length": 0.1, "layers": [{"wave": "sine", "frequency": 300, "volume": 0.3},
      {"wave": "sine", "frequency": 300, "volume": 0.3}]})");
  // Has to stop the test on a mismatch, since the loop below indexes both clips by the first one's
  // length.
  ASSERT_EQ(one.frames(), two.frames());
  for (std::size_t i = 0; i < one.frames(); i += 97) EXPECT_FLOAT_EQ(two.samples[i], 2 * one.samples[i]);
}

// The game's own sounds: each description loads, makes a clip of its length that is heard and
// stays within full scale, and the music starts and ends in silence so that its loop is seamless.
TEST(ClipSynthTest, TheGamesSoundsAllLoadAndSoundRight) {
  engine::LogCapture log;
  const std::filesystem::path folder = std::filesystem::path(REDOUBT_CONTENT_DIR) / "sounds";
  const std::vector<SoundDescription> descriptions = SoundDescription::LoadFolder(folder);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  ClipBank bank;
  // The bank reads the folder on its own, so equal counts show that it dropped none of the sounds
  // that parsed.
  EXPECT_EQ(bank.LoadFolder(folder, kRate), descriptions.size());
  for (const char* name : {"gunshot", "sniper_shot", "explosion", "click", "type_click_1", "type_click_2", "death",
                           "grenade_throw", "level_won", "level_failed", "boss_hurt", "boss_death", "music"}) {
    SCOPED_TRACE(name);
    const auto description = std::find_if(descriptions.begin(), descriptions.end(),
                                           [&](const SoundDescription& d) { return d.name == name; });
    const std::shared_ptr<const ClipPcm> clip = bank.Find(name);
    ASSERT_NE(description, descriptions.end());
    ASSERT_TRUE(clip);
    // The frame count is the length rounded to the nearest frame, not cut down.
    EXPECT_EQ(clip->frames(), static_cast<std::size_t>(std::lround(description->length * kRate)));
    const float peak = Peak(*clip, 0, clip->seconds());
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
  }
  const std::shared_ptr<const ClipPcm> music = bank.Find("music");
  ASSERT_TRUE(music);
  EXPECT_LT(std::abs(music->samples.front()), 0.01f);
  EXPECT_LT(Peak(*music, music->seconds() - 0.001, music->seconds()), 0.01f);
}

// Each of the three refused additions logs one line. The count is taken after the lookups, so it
// also shows that a failed Find logs nothing, and "Shot" shows that names are case-sensitive.
TEST(ClipBankTest, RefusesNamesItCannotServe) {
  engine::LogCapture log;
  ClipBank bank;
  auto clip = std::make_shared<const ClipPcm>();
  EXPECT_TRUE(bank.Add("shot", clip));
  EXPECT_FALSE(bank.Add("shot", clip));
  EXPECT_FALSE(bank.Add("", clip));
  EXPECT_FALSE(bank.Add("empty", nullptr));
  EXPECT_EQ(bank.size(), 1u);
  EXPECT_EQ(bank.Find("shot"), clip);
  EXPECT_FALSE(bank.Find("Shot"));
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Contains("\"shot\" not added: the name is taken"));
}

}  // namespace
}  // namespace sdl
