#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "framework/Gun.h"

namespace framework::bench {

// The soldiers of a benchmark's side of the field, side 0 to `sides` - 1, are on the layers from
// this one up.
constexpr int kFirstSideLayer = 8;

// Puts the soldier's objects on its side's layer and keeps its guns' shots off the other sides, so
// that a field of several sides is several fights and not one crossfire.
inline void JoinSide(engine::GameObject& soldier, int side, int sides) {
  engine::LayerMask others;
  for (int other = 0; other < sides; ++other) {
    if (other != side) others = others | engine::LayerMask::Of(kFirstSideLayer + other);
  }
  auto join = [&](auto& self, engine::GameObject& object) -> void {
    object.SetLayer(kFirstSideLayer + side);
    if (Gun* gun = object.GetComponent<Gun>()) gun->SetHitMask(~others);
    for (const auto& child : object.children()) self(self, *child);
  };
  join(join, soldier);
}

}  // namespace framework::bench
