/*
 * Checks how JSON text becomes a sound description, from single fields up to a whole folder.
 * Parsing either returns a complete description or returns nothing and explains why in an error
 * string that names the faulty layer and note. Loading a folder applies this to its files, keeps
 * those that parse and logs a line for the one that does not. The tests compare fragments of
 * messages, so wording around those fragments can change freely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/media/SoundDescription.h"
#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Wave = SoundDescription::Wave;

// Names the description "test", which the first test expects back as its name. The error text is
// of interest only when the result is empty.
std::optional<SoundDescription> Parse(const std::string& json, std::string& error) {
  return SoundDescription::Parse("test", json, error);
}

// Three layers cover the three shapes a layer can take: noise without a frequency, a gliding tone,
// and a tone that takes its pitches from notes. The size assertions stop the test before a missing
// layer or note could be indexed.
TEST(SoundDescriptionTest, ReadsLayersNotesAndDefaults) {
  std::string error;
  const std::optional<SoundDescription> parsed = Parse(R"({
    "length": 1.5,
    "layers": [
      {"wave": "noise", "volume": 0.5, "decay": 0.1, "lowpass": 2000},
      {"wave": "sine", "start": 0.25, "length": 0.5, "frequency": 200, "frequencyEnd": 50, "attack": 0, "release": 0.1},
      {"wave": "square", "notes": [{"at": 0, "length": 0.2, "note": "A4"}, {"at": 0.5, "length": 0.3, "frequency": 300, "volume": 0.5}]}
    ]})", error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->name, "test");
  EXPECT_FLOAT_EQ(parsed->length, 1.5f);
  ASSERT_EQ(parsed->layers.size(), 3u);

  const SoundDescription::Layer& noise = parsed->layers[0];
  EXPECT_EQ(noise.wave, Wave::Noise);
  EXPECT_FLOAT_EQ(noise.volume, 0.5f);
  EXPECT_FLOAT_EQ(noise.decay, 0.1f);
  EXPECT_FLOAT_EQ(noise.lowpass, 2000);
  // A layer length left out stays unset, which keeps it distinct from a length that was given.
  EXPECT_FALSE(noise.length);
  // Compared with a fresh Layer and not with a number, so the default attack can be retuned
  // without touching this test.
  EXPECT_FLOAT_EQ(noise.attack, SoundDescription::Layer{}.attack);

  const SoundDescription::Layer& sine = parsed->layers[1];
  EXPECT_FLOAT_EQ(sine.start, 0.25f);
  ASSERT_TRUE(sine.length);
  EXPECT_FLOAT_EQ(*sine.length, 0.5f);
  EXPECT_FLOAT_EQ(sine.frequency, 200);
  EXPECT_FLOAT_EQ(sine.frequencyEnd, 50);
  // An attack of 0 was written out in the JSON and must survive as 0, not fall back to the
  // default.
  EXPECT_FLOAT_EQ(sine.attack, 0);
  EXPECT_FLOAT_EQ(sine.release, 0.1f);

  const SoundDescription::Layer& square = parsed->layers[2];
  ASSERT_EQ(square.notes.size(), 2u);
  // "A4" is turned into 440 Hz while parsing, so notes given by name and by frequency look the
  // same afterwards. A volume left out becomes 1.
  EXPECT_FLOAT_EQ(square.notes[0].frequency, 440);
  EXPECT_FLOAT_EQ(square.notes[0].volume, 1);
  EXPECT_FLOAT_EQ(square.notes[1].at, 0.5f);
  EXPECT_FLOAT_EQ(square.notes[1].length, 0.3f);
  EXPECT_FLOAT_EQ(square.notes[1].frequency, 300);
  EXPECT_FLOAT_EQ(square.notes[1].volume, 0.5f);
}

// The end frequency takes the value of the start when it is left out, so a steady tone is a glide
// from 220 to 220.
TEST(SoundDescriptionTest, AToneWithoutAGlideHoldsItsFrequency) {
  std::string error;
  const auto parsed = Parse(R"({"length": 1, "layers": [{"wave": "saw", "frequency": 220}]})", error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_FLOAT_EQ(parsed->layers[0].frequencyEnd, 220);
}

TEST(SoundDescriptionTest, NoteNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* note;
    float frequency;
  };
  // An octave doubles the frequency and a semitone multiplies it by 2^(1/12): C4 is nine semitones
  // below A4, so 440 * 2^(-9/12) = 261.63, and A-1 is five octaves down, 440 / 32 = 13.75. The
  // octave number belongs to the letter before the flat is applied, so Cb4 sounds the same as B3.
  const Case cases[] = {{"A4", 440},        {"A5", 880},        {"A-1", 13.75f},    {"C4", 261.6256f},
                        {"C#4", 277.1826f}, {"Db4", 277.1826f}, {"B3", 246.9417f},  {"Cb4", 246.9417f},
                        {"G9", 12543.85f},  {"E2", 82.40689f}};
  for (const Case& c : cases) {
    const std::optional<float> frequency = SoundDescription::NoteFrequency(c.note);
    ASSERT_TRUE(frequency) << c.note;
    // The tolerance grows with the frequency, as a fixed one would be too strict at 12543 Hz or
    // too loose at 13.75.
    EXPECT_NEAR(*frequency, c.frequency, c.frequency * 1e-5) << c.note;
  }
  // A name is one capital letter from A to G, an optional # or b, and an octave with an optional
  // minus and a single digit. Anything missing, doubled or trailing is refused.
  for (const char* bad : {"", "A", "H4", "a4", "A#", "A10", "A4x", "#4", "A--1", "Ax4"}) {
    EXPECT_FALSE(SoundDescription::NoteFrequency(bad)) << '"' << bad << '"';
  }
}

TEST(SoundDescriptionTest, RefusesWhatItCannotSoundNamingThePlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each entry pairs a faulty text with a fragment its error must contain. Layers and notes are
  // numbered from 1 in the messages. A length of 0 has an error of its own, apart from the range
  // error that 61 gets. The number 1e400 is too large for a double, so the JSON reader rejects the
  // whole text and the attack range is never reached. Unknown fields are errors, and since names
  // are case-sensitive, "Volume" is one of them.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"layers": [{"wave": "noise"}]})", "\"length\" is missing"},
      {R"({"length": 0, "layers": [{"wave": "noise"}]})", "\"length\" must be above 0"},
      {R"({"length": 61, "layers": [{"wave": "noise"}]})", "\"length\" must be a number from 0 to 60"},
      {R"({"length": "1", "layers": [{"wave": "noise"}]})", "\"length\" must be a number"},
      {R"({"length": 1})", "\"layers\" must be a list of at least one layer"},
      {R"({"length": 1, "layers": []})", "\"layers\" must be a list"},
      {R"({"length": 1, "layers": [{"wave": "noise"}], "loop": true})", "unknown field \"loop\""},
      {R"({"length": 1, "layers": [3]})", "layer 1: a layer is an object"},
      {R"({"length": 1, "layers": [{"wave": "noise"}, {"wave": "hum"}]})", "layer 2: \"wave\" must be sine, square"},
      {R"({"length": 1, "layers": [{"frequency": 100}]})", "layer 1: \"wave\" must be"},
      {R"({"length": 1, "layers": [{"wave": "sine"}]})", "layer 1: \"frequency\" is missing"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": 0}]})", "\"frequency\" must be a number from 1 to 20000"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": 100, "frequencyEnd": 30000}]})", "\"frequencyEnd\""},
      {R"({"length": 1, "layers": [{"wave": "noise", "frequency": 100}]})", "noise has no frequency"},
      {R"({"length": 1, "layers": [{"wave": "noise", "volume": 1.5}]})", "\"volume\" must be a number from 0 to 1"},
      {R"({"length": 1, "layers": [{"wave": "noise", "attack": -1}]})", "\"attack\""},
      {R"({"length": 1, "layers": [{"wave": "noise", "decay": 1e400}]})", "not a JSON object"},
      {R"({"length": 1, "layers": [{"wave": "noise", "lowpass": 0}]})", "\"lowpass\" must be a number from 1"},
      {R"({"length": 1, "layers": [{"wave": "noise", "Volume": 1}]})", "layer 1: unknown field \"Volume\""},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": []}]})", "\"notes\" must be a list of notes"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": 100, "notes": [{"at": 0, "length": 1, "note": "A4"}]}]})",
       "a layer with notes takes its frequencies from them"},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": [{"at": 0, "length": 1}]}]})",
       "layer 1: note 1: \"frequency\" is missing"},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": [{"at": 0, "length": 1, "note": "A4"}, {"at": 0, "note": "A4"}]}]})",
       "layer 1: note 2: \"length\" is missing"},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": [{"at": 0, "length": 1, "note": "Z4"}]}]})",
       "\"note\" must name a note"},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": [{"at": 0, "length": 1, "note": "A4", "frequency": 5}]}]})",
       "not both"},
      {R"({"length": 1, "layers": [{"wave": "noise", "notes": [{"at": 0, "length": 1, "note": "A4"}]}]})",
       "a noise note has no pitch"},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": ["A4"]}]})", "note 1: a note is an object"},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": [{"at": 0, "length": 1, "note": "A4", "pan": 1}]}]})",
       "note 1: unknown field \"pan\""},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message from an earlier case cannot satisfy a later one.
    std::string error;
    EXPECT_FALSE(Parse(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n  gave: " << error;
  }
}

class SoundFolderTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before a loader opens it.
  void Write(const std::string& file, const std::string& text) const { std::ofstream(folder / file) << text; }

  LogCapture log;
  // Has to stay above `folder`, which is initialised from it: members are built in the order they
  // are declared.
  const testsupport::TempFolder sounds{"redoubt-sounds"};
  const std::filesystem::path folder = sounds.path();
};

// The results come back as beep, then shot, although shot was written first, and each name is the
// file's name without its extension. One log line in total means that the broken sound is reported
// while the text file is passed over silently.
TEST_F(SoundFolderTest, LoadsEveryGoodDescriptionByNameAndLogsTheBadOnes) {
  Write("shot.json", R"({"length": 0.5, "layers": [{"wave": "noise"}]})");
  Write("beep.json", R"({"length": 0.25, "layers": [{"wave": "sine", "frequency": 1000}]})");
  Write("broken.json", R"({"length": 0.25, "layers": [{"wave": "sine"}]})");
  Write("readme.txt", "not a sound");
  const std::vector<SoundDescription> loaded = SoundDescription::LoadFolder(folder);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].name, "beep");
  EXPECT_FLOAT_EQ(loaded[0].length, 0.25f);
  EXPECT_EQ(loaded[1].name, "shot");
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("broken.json: sound left out: layer 1: \"frequency\" is missing"));
}

// A folder that cannot be read is not fatal: the caller gets an empty list, and the log names the
// folder.
TEST_F(SoundFolderTest, AMissingFolderGivesNoSoundsAndOneLine) {
  EXPECT_TRUE(SoundDescription::LoadFolder(folder / "absent").empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("absent cannot be read"));
}

}  // namespace
}  // namespace engine
