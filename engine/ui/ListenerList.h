#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

// The listeners of one widget event, called in the order they were added. Copying a widget copies
// its listeners with it.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(Listener listener) {
    if (!listener) {
      log::Error("an empty listener was not added");
      return;
    }
    listeners_.push_back(std::move(listener));
  }
  void RemoveAll() { listeners_.clear(); }
  std::size_t size() const { return listeners_.size(); }

  // A listener may add or remove listeners while it runs: the call goes to the listeners present
  // when it began, from a copy, so no listener is destroyed while it runs and changes count from
  // the next call.
  void Invoke(Args... args) const {
    const std::vector<Listener> present = listeners_;
    for (const Listener& listener : present) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
