#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/time/FrameTime.h"

namespace engine {

class Component;

// The delayed and repeated calls of one world's components, by operation name, in scaled time.
// A call due in a frame runs in that frame's delayed-call pass; a repeating call runs at most once
// per frame. Calls run whether or not their object is active and end with their component.
class DelayedCalls {
 public:
  explicit DelayedCalls(const FrameTime& time) : time_(time) {}

  // `every` <= 0 makes a single call.
  void Add(Component& owner, const ComponentType::Operation& operation, double delay, double every);
  void Cancel(const Component& owner, std::string_view operation);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view operation) const;

  void RunDue();

 private:
  struct Call {
    Component* owner;  // null once the call is over or cancelled
    const ComponentType::Operation* operation;
    double due;
    double every;
  };

  const FrameTime& time_;
  std::vector<Call> calls_;
};

}  // namespace engine
