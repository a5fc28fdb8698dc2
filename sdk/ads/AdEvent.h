#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace sdk {

// Something an ad or the SDK reports to any number of subscribers. The SDK emits only on the
// frame thread, so handlers may touch game state freely.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the subscription's id, or 0 when `handler` is empty (refused with a log line).
  int Subscribe(Handler handler) {
    if (!handler) {
      engine::log::Error("ads: an empty event handler was not subscribed");
      return 0;
    }
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
  }

  void Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }

  // Calls the handlers subscribed when the emit began; a handler may (un)subscribe safely.
  void Emit(Args... args) const {
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace sdk
