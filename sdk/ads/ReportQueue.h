#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

// Hands reports from any thread to the frame thread: workers post, the frame thread drains at the
// start of its frame, so game callbacks only ever run there.
class ReportQueue {
 public:
  // Any thread.
  void Post(std::function<void()> report);
  // Frame thread: runs, in order, every report posted before the call. Reports posted while they
  // run (a callback that loads or shows again) wait for the next drain, so one drain always ends.
  void Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace sdk
