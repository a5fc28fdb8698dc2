/*
 * Keeps a value inside a movable range and tells listeners when it changes. Every setter rejects
 * NaN first, then goes through Apply, which clamps, compares, stores and notifies in that order.
 */
#include "engine/ui/Slider.h"

#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void Slider::Describe(ComponentType::Builder& type) {
  type.Field<&Slider::SetMinValue>("minValue").Field<&Slider::SetMaxValue>("maxValue").Field<&Slider::SetValue>("value");
}


bool Slider::Accept(float value, const char* field) const {
  // Only NaN is refused; infinities are accepted as a value or a bound.
  if (!std::isnan(value)) return true;
  log::Error(ComponentLabel(*this) + ": " + field + " that is not a number refused");
  return false;
}

void Slider::SetMinValue(float minValue) {
  if (!Accept(minValue, "minValue")) return;
  minValue_ = minValue;
  // The range must be in order before Apply, since std::clamp is undefined when the minimum
  // exceeds the maximum. From 0..1 with value 0, a minimum of 5 gives 5..5 and listeners receive
  // 5.
  maxValue_ = std::max(maxValue_, minValue);
  Apply(value_, true);
}

void Slider::SetMaxValue(float maxValue) {
  if (!Accept(maxValue, "maxValue")) return;
  maxValue_ = maxValue;
  minValue_ = std::min(minValue_, maxValue);
  Apply(value_, true);
}

void Slider::SetValue(float value) {
  if (Accept(value, "value")) Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  if (Accept(value, "value")) Apply(value, false);
}

void Slider::Apply(float value, bool notify) {
  const float clamped = std::clamp(value, minValue_, maxValue_);
  if (clamped == value_) return;
  value_ = clamped;
  if (notify) onValueChanged_.Invoke(clamped);
}

}  // namespace engine
