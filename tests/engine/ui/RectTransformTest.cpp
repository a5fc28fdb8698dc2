/*
 * Checks that a RectTransform refuses unusable vectors, logging one line for each.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

TEST(RectTransformTest, RefusesValuesThatAreNotFiniteAndNegativeNativeSizes) {
  LogCapture log;
  World world;
  auto* rect = world.CreateObject("Banner")->AddComponent<RectTransform>();
  // Known values come first, so a refusal shows as the old pair: {0, INFINITY} must be dropped
  // whole and not leave (0, 40).
  rect->SetAnchoredPosition({10, 20});
  rect->SetSizeDelta({30, 40});

  rect->SetAnchoredPosition({std::nanf(""), 0});
  rect->SetSizeDelta({0, INFINITY});
  rect->SetNativeSize({-5, 5});
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{10, 20}));
  EXPECT_EQ(rect->sizeDelta(), (Vector2{30, 40}));
  EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace engine
