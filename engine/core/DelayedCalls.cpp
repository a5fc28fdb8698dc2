/*
 * Keeps the timed calls in one list and marks entries rather than removing them: cancelling nulls
 * an entry's owner, and only the erase at the end of RunDue shortens the list. Indexes therefore
 * stay valid while a running operation adds or cancels calls.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void DelayedCalls::Add(Component& owner, const ComponentType::Operation& operation, double delay,
                       double every) {
  calls_.push_back({&owner, &operation, time_.time + std::max(delay, 0.0), every});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view operation) {
  for (Call& call : calls_) {
    if (call.owner == &owner && call.operation->name == operation) call.owner = nullptr;
  }
}

void DelayedCalls::CancelAll(const Component& owner) {
  for (Call& call : calls_) {
    if (call.owner == &owner) call.owner = nullptr;
  }
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return call.owner == &owner && call.operation->name == operation;
  });
}

void DelayedCalls::RunDue() {
  // Calls added while this pass runs wait for the next pass; none is held by reference across a
  // call, since the call may add more.
  const std::size_t count = calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!calls_[i].owner || calls_[i].owner->destroyed() || !HasReached(time_.time, calls_[i].due)) continue;
    Component* owner = calls_[i].owner;
    const ComponentType::Operation* operation = calls_[i].operation;
    if (calls_[i].every > 0) {
      // Steps from the old due time, not from now, so a late frame does not shift the schedule:
      // due 1.0, every 0.5, run at 1.2 gives 1.5.
      calls_[i].due += calls_[i].every;
    } else {
      // Ended before the call, so that Cancel or IsPending used inside the operation does not see
      // the entry being run.
      calls_[i].owner = nullptr;
    }
    operation->call(*owner, {}, operation->name, nullptr);
  }
  std::erase_if(calls_, [](const Call& call) { return call.owner == nullptr; });
}

}  // namespace engine
