/*
 * Checks a number in double precision before narrowing it: 1e39 is refused, and a refusal leaves
 * the output untouched.
 */
#include "engine/scenes/FieldInput.h"

#include <cmath>
#include <limits>

namespace engine {

bool ToFloat(const SceneJson& value, float& out) {
  if (!value.is_number()) return false;
  const double wide = value.get<double>();
  if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(wide);
  return true;
}

}  // namespace engine
