#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scenes/SceneResolver.h"

namespace engine {

// Scene files keep the order in which they list things: fields are set in the file's order.
using SceneJson = nlohmann::ordered_json;

// The value as a float when it is a number that fits one (a double beyond the float range would
// make the conversion undefined).
bool ToFloat(const SceneJson& value, float& out);

// One field's value from a scene file, with what it may refer to; a reader that refuses the value
// puts the reason in `error`.
struct FieldInput {
  const SceneJson& value;
  SceneResolver& resolver;
  std::string& error;
};

}  // namespace engine
