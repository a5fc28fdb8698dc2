#include "sdk/ads/DelayedWorker.h"

#include <algorithm>
#include <utility>

namespace sdk {

DelayedWorker::DelayedWorker() : thread_([this] { Run(); }) {}

DelayedWorker::~DelayedWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void DelayedWorker::Post(std::chrono::milliseconds delay, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    Job entry{Clock::now() + std::max(delay, std::chrono::milliseconds::zero()), nextOrder_++,
              std::move(job)};
    const auto at = std::upper_bound(
        jobs_.begin(), jobs_.end(), entry,
        [](const Job& a, const Job& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
    jobs_.insert(at, std::move(entry));
  }
  changed_.notify_all();
}

void DelayedWorker::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // Called every frame of a repeatable run: waking the worker for nothing costs a thread switch.
  if (jobs_.empty() && !busy_) return;
  hurrying_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !busy_); });
  hurrying_ = false;
}

void DelayedWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      changed_.wait(lock);
      continue;
    }
    // A copy: posts while the thread waits may move the front job.
    const Clock::time_point due = jobs_.front().due;
    if (!hurrying_ && Clock::now() < due) {
      changed_.wait_until(lock, due);
      continue;
    }
    std::function<void()> job = std::move(jobs_.front().run);
    jobs_.erase(jobs_.begin());
    busy_ = true;
    lock.unlock();
    job();
    // What the job captured is released before the worker reads as idle.
    job = nullptr;
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace sdk
