#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

#include "sdk/ads/DelayedWorker.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;

// A repeatable run waits for the answers, not for the time the delays stand for: delays of a day
// would outlast any test run if the wait sat them out.
TEST(DelayedWorkerTest, WaitingForIdleRunsTheDelayedJobsAtOnceInTheirOrder) {
  std::mutex mutex;
  std::vector<int> ran;
  DelayedWorker worker;
  auto record = [&](int job) {
    return [&, job] {
      std::lock_guard lock(mutex);
      ran.push_back(job);
    };
  };
  worker.Post(48h, record(3));
  worker.Post(24h, record(1));
  worker.Post(24h, record(2));
  worker.WaitUntilIdle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace sdk
