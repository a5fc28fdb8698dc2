/*
 * Owns a world's two SDK objects and ties their lifetime to its frame systems: each is added when
 * created and removed in the destructor.
 */
#include "game/services/Services.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace game {

Services::Services(engine::World& world) : world_(world) { world_.AddSystem(*this); }

Services::~Services() {
  // The world keeps its list of systems until its subsystems are gone, so leaving it here is safe.
  if (ads_) world_.RemoveSystem(*ads_);
  if (analytics_) world_.RemoveSystem(*analytics_);
  world_.RemoveSystem(*this);
}

void Services::Configure(Setup setup) {
  // The setup is read only when an SDK is created, so it has to arrive before the first call to
  // ads() or analytics().
  if (ads_ || analytics_) {
    engine::log::Error("services: setup refused: the SDKs are already running");
    return;
  }
  setup_ = std::move(setup);
}

sdk::MobileAds& Services::ads() {
  if (!ads_) {
    ads_ = sdk::MobileAds::Create(setup_.ads, setup_.adsSeed);
    world_.AddSystem(*ads_);
  }
  return *ads_;
}

sdk::Analytics& Services::analytics() {
  if (!analytics_) {
    analytics_ = std::make_unique<sdk::Analytics>(setup_.dataFolder, world_.clock(), setup_.analytics);
    world_.AddSystem(*analytics_);
  }
  return *analytics_;
}

void Services::BeginFrame(engine::World&) {
  if (!setup_.repeatable) return;
  // Tests the members instead of calling the accessors, which would create an SDK that no
  // component has asked for.
  if (ads_) ads_->WaitUntilIdle();
  if (analytics_) analytics_->WaitUntilIdle();
}

}  // namespace game
