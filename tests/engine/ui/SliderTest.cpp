/*
 * Checks that a Slider keeps its value inside its range and its range in order, whichever of the
 * three is moved. The fixture sets a range of 0 to 10 with the value at 5 and records each value
 * the listener hears. Tests then compare the state with that record, because a change of the
 * clamped value has to be heard while a repeated or refused one has to stay silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    // The maximum is widened before the value is set, so that 5 is not cut by a smaller range. The
    // listener comes last, which leaves the record empty when a test begins.
    slider->SetMaxValue(10);
    slider->SetValue(5);
    slider->onValueChanged().Add([this](float value) { heard.push_back(value); });
  }

  LogCapture log;
  World world;
  Slider* slider = world.CreateObject("HealthSlider")->AddComponent<Slider>();
  std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedIntoTheRange) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    float set;
    float expected;
  };
  const Case cases[] = {{-3, 0}, {0, 0}, {7.5f, 7.5f}, {10, 10}, {14, 10}, {kInfinity, 10}, {-kInfinity, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expected);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SliderTest, ValuesThatAreNotNumbersAreRefused) {
  slider->SetValue(std::nanf(""));
  slider->SetMinValue(std::nanf(""));
  slider->SetMaxValue(std::nanf(""));
  EXPECT_EQ(slider->value(), 5);
  EXPECT_EQ(slider->minValue(), 0);
  EXPECT_EQ(slider->maxValue(), 10);
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(heard.empty());
}

// Step by step: 5 is no change, 12 becomes 10 and is heard, 11 becomes 10 again, 2 is set quietly,
// and the last 2 equals what is already there.
TEST_F(SliderTest, ListenersHearOnlyChangesOfTheClampedValue) {
  slider->SetValue(5);
  slider->SetValue(12);
  slider->SetValue(11);
  slider->SetValueWithoutNotify(2);
  slider->SetValue(2);
  EXPECT_EQ(heard, std::vector<float>{10});
  EXPECT_EQ(slider->value(), 2);
}

// A minimum of 20 above the maximum of 10 pushes the maximum up to 20 and takes the value along. A
// maximum of -3 then pulls the minimum and the value down the same way.
TEST_F(SliderTest, RangeNeverInvertsAndMovingItClampsTheValueAudibly) {
  slider->SetMinValue(20);
  EXPECT_EQ(slider->minValue(), 20);
  EXPECT_EQ(slider->maxValue(), 20);
  EXPECT_EQ(slider->value(), 20);

  slider->SetMaxValue(-3);
  EXPECT_EQ(slider->minValue(), -3);
  EXPECT_EQ(slider->maxValue(), -3);
  EXPECT_EQ(slider->value(), -3);
  EXPECT_EQ(heard, (std::vector<float>{20, -3}));
}

TEST(SliderRangeTest, EitherOrderOfSettingTheEndsGivesTheSameRange) {
  World world;
  GameObject* object = world.CreateObject("Bars");
  auto* minFirst = object->AddComponent<Slider>();
  minFirst->SetMinValue(50);
  minFirst->SetMaxValue(100);
  auto* maxFirst = object->AddComponent<Slider>();
  maxFirst->SetMaxValue(100);
  maxFirst->SetMinValue(50);
  for (const Slider* slider : {minFirst, maxFirst}) {
    EXPECT_EQ(slider->minValue(), 50);
    EXPECT_EQ(slider->maxValue(), 100);
    EXPECT_EQ(slider->value(), 50);
  }
}

}  // namespace
}  // namespace engine
