#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/media/AudioClipCatalog.h"
#include "engine/media/AudioOutput.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

TEST(AudioOutputTest, ListenerVolumeIsClampedAndANonNumberKeepsTheOld) {
  struct Case {
    float set;
    float expected;
  };
  AudioOutput output;
  for (const Case& c : {Case{-1, 0}, Case{0.4f, 0.4f}, Case{3, 1}}) {
    output.SetListenerVolume(c.set);
    EXPECT_EQ(output.listenerVolume(), c.expected);
  }
  LogCapture log;
  output.SetListenerVolume(std::nanf(""));
  EXPECT_EQ(output.listenerVolume(), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioClipCatalogTest, RefusesEntriesItCouldNotServe) {
  AudioClipCatalog catalog;
  ASSERT_TRUE(catalog.Add("gunshot", 0.4f));
  LogCapture log;
  EXPECT_FALSE(catalog.Add("", 1));
  EXPECT_FALSE(catalog.Add("negative", -1));
  EXPECT_FALSE(catalog.Add("endless", INFINITY));
  EXPECT_FALSE(catalog.Add("gunshot", 2));
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(catalog.size(), 1u);
  EXPECT_EQ(catalog.Find("gunshot")->length, 0.4f);
}

}  // namespace
}  // namespace engine
