/*
 * Checks that a BossOutcome on an object without an agent reports it by name in a single log line,
 * although three frames run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/mission/BossOutcome.h"

namespace game {
namespace {

TEST(BossOutcomeTest, WithoutAnAgentItSaysSoOnce) {
  engine::LogCapture log;
  engine::World world;
  world.CreateObject("Boss")->AddComponent<BossOutcome>();
  for (int frame = 0; frame < 3; ++frame) world.Step(1.0 / 60);
  // Fatal, because the next line reads the first entry.
  ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_NE(log.Lines()[0].find("\"Boss\": no agent"), std::string::npos) << log.Lines()[0];
}

}  // namespace
}  // namespace game
