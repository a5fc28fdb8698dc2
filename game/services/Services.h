#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/FrameSystem.h"
#include "engine/core/WorldSubsystem.h"
#include "sdk/ads/AdsSettings.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/AnalyticsSettings.h"

namespace engine {
class World;
}

namespace game {

// The platform SDKs of one world, which the service components talk to: the advertising SDK and
// the analytics SDK. Each is made on first use and joins the world's frame systems, so that its
// reports reach the game's handlers on the frame thread, at the start of a frame, before any
// component updates.
//
// What the SDKs are made with is start-up configuration, which the app passes once, right after
// making the world and before the first scene loads:
//   game::Services::Setup setup;
//   setup.dataFolder = dataFolder;
//   world.Subsystem<game::Services>().Configure(std::move(setup));
// The data folder is the player's (the world does not know it): the analytics events are written
// there. A world that is never configured gets the SDKs' default settings and an analytics SDK
// without a data folder, which records no events.
class Services : public engine::WorldSubsystem, public engine::FrameSystem {
 public:
  struct Setup {
    // Where the analytics SDK writes its events; empty: none are recorded.
    std::filesystem::path dataFolder;
    sdk::AdsSettings ads;
    // The seed of the ads SDK's own fill draws.
    std::uint64_t adsSeed = 1;
    sdk::AnalyticsSettings analytics;
    // Every request to either SDK is answered by the start of the next frame: each frame begins
    // by waiting for the SDKs' workers. For tests and repeatable headless runs only; a device's
    // frame thread never waits.
    bool repeatable = false;
  };

  explicit Services(engine::World& world);
  ~Services() override;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Refused, with a log line, once either SDK exists: it could no longer follow the setup.
  void Configure(Setup setup);

  sdk::MobileAds& ads();
  sdk::Analytics& analytics();

  // Registered before either SDK, so this runs ahead of their own dispatch in each frame.
  void BeginFrame(engine::World& world) override;

 private:
  engine::World& world_;
  Setup setup_;
  std::shared_ptr<sdk::MobileAds> ads_;
  std::unique_ptr<sdk::Analytics> analytics_;
};

}  // namespace game
