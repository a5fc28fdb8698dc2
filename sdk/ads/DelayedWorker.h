#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

// One background thread that runs jobs once their delay (real time) has passed, in order of due
// time and, at equal times, of posting. It stands for the network and device work of a real SDK:
// the jobs finish requests and post their reports to a ReportQueue.
class DelayedWorker {
 public:
  DelayedWorker();
  // Jobs not yet started are dropped; a running one is waited for.
  ~DelayedWorker();
  DelayedWorker(const DelayedWorker&) = delete;
  DelayedWorker& operator=(const DelayedWorker&) = delete;

  // Any thread. A negative delay counts as none.
  void Post(std::chrono::milliseconds delay, std::function<void()> job);
  // Runs every waiting job at once, without the rest of its delay and in the order it would have
  // run, and blocks until no job is waiting or running. For tests and repeatable headless runs
  // only, which need the answers and not the real time they stand for: on a device the frame
  // thread must never wait for the worker.
  void WaitUntilIdle();

 private:
  using Clock = std::chrono::steady_clock;
  struct Job {
    Clock::time_point due;
    std::uint64_t order;
    std::function<void()> run;
  };

  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Job> jobs_;  // sorted by (due, order)
  std::uint64_t nextOrder_ = 0;
  bool busy_ = false;
  // Set while WaitUntilIdle waits: due times no longer hold the jobs back.
  bool hurrying_ = false;
  bool stopping_ = false;
  // Last, so that everything above exists before the thread starts.
  std::thread thread_;
};

}  // namespace sdk
