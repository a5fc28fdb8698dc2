/*
 * Checks that the services take a setup only until an SDK is running, and that an SDK's answer
 * reaches its handler while the world steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/services/Services.h"

namespace game {
namespace {

using namespace std::chrono_literals;

TEST(ServicesTest, TheSetupIsRefusedOnceAnSdkRuns) {
  engine::LogCapture log;
  engine::World world;
  Services& services = world.Subsystem<Services>();
  Services::Setup setup;
  setup.ads.loadDelay = 20ms;
  services.Configure(setup);
  EXPECT_EQ(services.ads().settings().loadDelay, 20ms);

  // This setup arrives too late: the delay stays at 20 ms and exactly one line is logged.
  setup.ads.loadDelay = 0ms;
  services.Configure(setup);
  EXPECT_EQ(services.ads().settings().loadDelay, 20ms);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"services: setup refused: the SDKs are already running"}));
}

TEST(ServicesTest, TheSdksReportToTheirHandlersWithinTheWorldsFrames) {
  engine::LogCapture log;
  engine::World world;
  Services::Setup setup;
  setup.ads.loadDelay = 0ms;
  setup.repeatable = true;
  world.Subsystem<Services>().Configure(setup);
  // The handler sets this local by reference, so it has to be answered before the test returns;
  // one step must be enough.
  bool initialised = false;
  world.Subsystem<Services>().ads().Initialize([&](const sdk::AdapterStatusMap&) { initialised = true; });
  world.Step(1.0 / 60);
  EXPECT_TRUE(initialised) << "answered by the next frame";
}

}  // namespace
}  // namespace game
