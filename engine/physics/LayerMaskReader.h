#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/scenes/FieldReaders.h"

namespace engine {

// A list of layer names from the project's layer table (["Default", "Enemy"]), or a whole number
// that holds the mask's bits as they are (-1 for every layer).
template <>
struct FieldReader<LayerMask> {
  static bool Read(const FieldInput& input, LayerMask& out);
};

}  // namespace engine
