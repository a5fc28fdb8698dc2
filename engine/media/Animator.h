#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace engine {

// The parameters of an animation controller, by name: triggers, which stay set until whoever
// plays the animation consumes them (or they are reset), and bool, float and integer values,
// each kind with its own names. A name never set reads false or 0. Parameters can be set while
// the animator is disabled; the enabled flag only says whether it animates.
class Animator : public Behaviour {
 public:
  // SetTrigger and ResetTrigger answer by name, with the trigger's name as argument.
  static void Describe(ComponentType::Builder& type);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Whether the trigger was set; it is clear afterwards.
  bool ConsumeTrigger(std::string_view name);

  void SetBool(std::string_view name, bool value) { Put(bools_, name, value); }
  bool GetBool(std::string_view name) const { return Read(bools_, name); }
  void SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
  float GetFloat(std::string_view name) const { return Read(floats_, name); }
  void SetInteger(std::string_view name, int value) { Put(integers_, name, value); }
  int GetInteger(std::string_view name) const { return Read(integers_, name); }

  // Every SetTrigger in order, names repeated, until cleared.
  const std::vector<std::string>& triggersFired() const { return triggersFired_; }
  void ClearTriggersFired() { triggersFired_.clear(); }

 private:
  template <class T>
  using Values = std::map<std::string, T, std::less<>>;

  template <class T>
  static void Put(Values<T>& values, std::string_view name, T value) {
    if (auto found = values.find(name); found != values.end()) {
      found->second = value;
    } else {
      values.emplace(std::string(name), value);
    }
  }
  template <class T>
  static T Read(const Values<T>& values, std::string_view name) {
    const auto found = values.find(name);
    return found == values.end() ? T{} : found->second;
  }

  std::set<std::string, std::less<>> triggers_;
  Values<bool> bools_;
  Values<float> floats_;
  Values<int> integers_;
  std::vector<std::string> triggersFired_;
};

}  // namespace engine
