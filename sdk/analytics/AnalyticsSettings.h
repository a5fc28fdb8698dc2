#pragma once

#include <chrono>

#include "sdk/analytics/DependencyStatus.h"

namespace sdk {

// The device the analytics SDK pretends to run on: what its dependency check finds, what a fix
// turns that into, and how long each step takes on the worker thread.
struct AnalyticsSettings {
  DependencyStatus status = DependencyStatus::Available;
  // What a fix leaves behind when the check had found a problem.
  DependencyStatus statusAfterFix = DependencyStatus::Available;
  // Real time per check or fix; a negative delay counts as none.
  std::chrono::milliseconds stepDelay{250};
};

}  // namespace sdk
