#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/UrlOpener.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

// What a world needs from the machine it runs on: the player's stored progress, the wall clock,
// a way to open web addresses, and the seed of its random numbers. It sits at the top of engine/
// because it bundles prefs/ with platform/, which must not include each other through it.
struct Platform {
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<WallClock> clock;
  std::unique_ptr<UrlOpener> urlOpener;
  std::uint64_t seed = 1;

  // Touches nothing outside the process: an in-memory store, a manual clock, an opener that only
  // records. Every run with the same seed is the same run. The player's desktop is
  // desktop::OpenPlatform.
  static Platform Isolated(std::uint64_t seed = 1);
};

}  // namespace engine
