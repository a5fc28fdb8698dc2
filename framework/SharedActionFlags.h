#pragma once

#include "engine/core/WorldSubsystem.h"

namespace engine {
class World;
}

namespace framework {

// The flags that every character of a world shares (world.Subsystem<SharedActionFlags>()): set
// while any character runs a custom action (a scripted move) or a process (a brain's scripted
// task), so that others, such as enemy fire, can hold back meanwhile. Counted, so that two
// characters ending their actions in any order leave the flag right.
class SharedActionFlags final : public engine::WorldSubsystem {
 public:
  explicit SharedActionFlags(engine::World& /*world*/) {}

  bool customAction() const { return customActions_ > 0; }
  bool process() const { return processes_ > 0; }
  bool any() const { return customAction() || process(); }

  void BeginCustomAction() { ++customActions_; }
  void EndCustomAction() {
    if (customActions_ > 0) --customActions_;
  }
  void BeginProcess() { ++processes_; }
  void EndProcess() {
    if (processes_ > 0) --processes_;
  }

 private:
  int customActions_ = 0;
  int processes_ = 0;
};

}  // namespace framework
