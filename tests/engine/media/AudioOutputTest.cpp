/*
 * Covers the global side of sound: the listener volume held by a world's audio output, and the
 * catalogue that maps clip names to lengths. Lengths come from direct entries or from JSON sound
 * descriptions in a folder, and a direct entry takes precedence. Bad input is refused with a log
 * line, so the tests count lines as well as results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/core/World.h"
#include "engine/media/AudioClipCatalog.h"
#include "engine/media/AudioOutput.h"
#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(AudioOutputTest, ListenerVolumeIsClampedAndANonNumberKeepsTheOld) {
  struct Case {
    float set;
    float expected;
  };
  World world;
  AudioOutput& output = world.Subsystem<AudioOutput>();
  for (const Case& c : {Case{-1, 0}, Case{0.4f, 0.4f}, Case{3, 1}}) {
    output.SetListenerVolume(c.set);
    EXPECT_EQ(output.listenerVolume(), c.expected);
  }
  LogCapture log;
  // The loop's last case left the volume at 1, so that is the value a NaN must leave in place.
  output.SetListenerVolume(std::nanf(""));
  EXPECT_EQ(output.listenerVolume(), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioClipCatalogTest, RefusesEntriesItCouldNotServe) {
  AudioClipCatalog catalog;
  // Added before the capture starts, so the four lines counted below come from the four refusals.
  ASSERT_TRUE(catalog.Add("gunshot", 0.4f));
  LogCapture log;
  EXPECT_FALSE(catalog.Add("", 1));
  EXPECT_FALSE(catalog.Add("negative", -1));
  EXPECT_FALSE(catalog.Add("endless", INFINITY));
  EXPECT_FALSE(catalog.Add("gunshot", 2));
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(catalog.size(), 1u);
  // The refused second "gunshot" must not have replaced the length 0.4 with 2.
  EXPECT_EQ(catalog.Find("gunshot")->length, 0.4f);
}

TEST(AudioClipCatalogTest, SoundDescriptionsGiveTheirLengthsToClipsNotYetListed) {
  testsupport::TempFolder folder("redoubt-clips");
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the catalogue reads it.
  const auto write = [&](const char* name, const char* text) { std::ofstream(folder.path() / name) << text; };
  write("gunshot.json", R"({"length": 0.35, "layers": [{"wave": "noise"}]})");
  write("theme.json", R"({"length": 12, "layers": [{"wave": "sine", "frequency": 220}]})");
  write("broken.json", R"({"length": "long"})");
  AudioClipCatalog catalog;
  ASSERT_TRUE(catalog.Add("theme", 30));
  LogCapture log;
  // The count covers new entries alone: gunshot is added, theme is already listed and broken has a
  // length that is not a number.
  EXPECT_EQ(catalog.AddDescribedSounds(folder.path()), 1);
  EXPECT_FLOAT_EQ(catalog.Find("gunshot")->length, 0.35f);
  EXPECT_EQ(catalog.Find("theme")->length, 30) << "a length listed in the catalogue stays";
  EXPECT_EQ(catalog.Find("broken"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u) << "the broken description is named once";

  EXPECT_EQ(catalog.AddDescribedSounds(folder.path() / "none"), 0);
  EXPECT_EQ(log.Lines().size(), 1u) << "content without sounds is not an error";
}

}  // namespace
}  // namespace engine
