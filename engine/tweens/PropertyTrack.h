#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tweens/TweenTrack.h"

namespace engine {

// A tween track for one property of a transform or a component, described by how to read it,
// write it and blend two of its values. The target is held by handle, so a destroyed target reads
// as gone instead of dangling.
template <class Target, class Value>
class PropertyTrack final : public TweenTrack {
 public:
  using Read = Value (*)(const Target&);
  using Write = void (*)(Target&, Value);
  using Blend = Value (*)(Value from, Value to, float eased);

  PropertyTrack(Target& target, Value to, Read read, Write write, Blend blend)
      : target_(&target), to_(to), read_(read), write_(write), blend_(blend) {}

  bool Alive() const override {
    const Target* target = target_.get();
    if (!target) return false;
    if constexpr (std::is_same_v<Target, Transform>) {
      return !target->gameObject().destroyed();
    } else {
      return !target->destroyed();
    }
  }
  GameObject* object() const override {
    Target* target = target_.get();
    return target ? &target->gameObject() : nullptr;
  }
  void Begin() override { from_ = read_(*target_); }
  void Apply(float eased) override { write_(*target_, blend_(from_, to_, eased)); }
  void Finish() override { write_(*target_, to_); }

 private:
  Handle<Target> target_;
  Value from_{};
  Value to_;
  Read read_;
  Write write_;
  Blend blend_;
};

}  // namespace engine
