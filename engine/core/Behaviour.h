#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that can be switched off on its own: a disabled behaviour gets no Update,
// LateUpdate or interface pass, and OnDisable/OnEnable mark the change.
class Behaviour : public Component {
 public:
  bool enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
  }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;

 private:
  bool enabled_ = true;
};

}  // namespace engine
