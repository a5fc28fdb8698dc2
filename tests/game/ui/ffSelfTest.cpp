/*
 * Checks that an object carrying ffSelf switches itself off about 0.2 s after being shown, each
 * time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/ffSelf.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

void Seconds(engine::World& world, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Step(kFrame);
}

TEST(ffSelfTest, EachShowHidesTheObjectAFifthOfASecondLater) {
  engine::World world;
  engine::GameObject* flash = world.CreateObject("Flash");
  flash->SetActive(false);
  flash->AddComponent<ffSelf>();
  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(show);
    flash->SetActive(true);
    // The readings at 0.15 s and 0.25 s bracket the limit; the second pass needs the timer to
    // start over.
    Seconds(world, 0.15);
    EXPECT_TRUE(flash->activeSelf());
    Seconds(world, 0.1);
    EXPECT_FALSE(flash->activeSelf());
  }
}

}  // namespace
}  // namespace game
