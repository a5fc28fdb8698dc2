#include "sdk/ads/ReportQueue.h"

#include <utility>

namespace sdk {

void ReportQueue::Post(std::function<void()> report) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(report));
}

void ReportQueue::Drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(pending_);
  }
  // Run outside the lock: a report may post the next one.
  for (auto& report : due) report();
}

}  // namespace sdk
