#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/ListenerList.h"

namespace engine {

// A value within [minValue, maxValue], such as a health bar or a load progress. The range never
// inverts: raising the minimum above the maximum raises the maximum with it, and lowering the
// maximum below the minimum lowers the minimum, so a scene file may set the two in either order.
// The value is clamped into the range, also when the range moves. Values that are not numbers are
// refused with a log line.
class Slider : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  float minValue() const { return minValue_; }
  void SetMinValue(float minValue);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float maxValue);
  float value() const { return value_; }
  // Calls the onValueChanged listeners with the new value when the clamped value differs.
  void SetValue(float value);
  // The same without calling the listeners, for showing a stored value.
  void SetValueWithoutNotify(float value);

  ListenerList<float>& onValueChanged() { return onValueChanged_; }

 private:
  bool Accept(float value, const char* field) const;
  void Apply(float value, bool notify);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  ListenerList<float> onValueChanged_;
};

}  // namespace engine
