/*
 * Keeps triggers in two records: a set of those now pending, where setting one twice counts once,
 * and a log of SetTrigger calls that resetting and consuming leave untouched.
 */
#include "engine/media/Animator.h"

namespace engine {

void Animator::Describe(ComponentType::Builder& type) {
  type.Operation<&Animator::SetTrigger>("SetTrigger").Operation<&Animator::ResetTrigger>("ResetTrigger");
}

void Animator::SetTrigger(std::string_view name) {
  triggers_.emplace(name);
  triggersFired_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  // Looked up first because set::erase takes no string_view key before C++23.
  if (auto found = triggers_.find(name); found != triggers_.end()) triggers_.erase(found);
}

bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

bool Animator::ConsumeTrigger(std::string_view name) {
  const auto found = triggers_.find(name);
  if (found == triggers_.end()) return false;
  triggers_.erase(found);
  return true;
}

}  // namespace engine
