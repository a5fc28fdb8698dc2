#pragma once

#include <cstdint>

namespace engine::bench {

// Counts the heap allocations (global operator new, every form) made on the calling thread. The
// count is per thread so that a worker thread of another benchmark in this binary neither
// disturbs the figure nor pays for a shared atomic on each of its allocations.
class AllocationCounter {
 public:
  // Allocations made on this thread since it started.
  static std::uint64_t Total();

  // Starts counting from now.
  AllocationCounter() : start_(Total()) {}
  std::uint64_t Count() const { return Total() - start_ - excluded_; }
  // Leaves the allocations made in a stretch of set-up (while timing is paused) out of the count.
  void Exclude(std::uint64_t allocations) { excluded_ += allocations; }

 private:
  std::uint64_t start_;
  std::uint64_t excluded_ = 0;
};

}  // namespace engine::bench
