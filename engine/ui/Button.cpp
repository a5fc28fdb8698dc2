#include "engine/ui/Button.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/CloneMap.h"
#include "engine/messages/MessageArg.h"
#include "engine/platform/Log.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {
namespace {

MessageArg AsMessageArg(const Button::BoundArgument& argument) {
  return std::visit(
      [](const auto& value) -> MessageArg {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
          return {};
        } else {
          return MessageArg(value);
        }
      },
      argument);
}

}  // namespace

void Button::Describe(ComponentType::Builder& type) { type.Operation<&Button::Press>("Press"); }

void Button::AddOperationBinding(Handle<GameObject> target, std::string operation, BoundArgument argument) {
  if (!target || operation.empty()) {
    log::Error(ComponentLabel(*this) + ": binding of \"" + operation + "\" refused: it needs " +
               (target ? "an operation name" : "a target object"));
    return;
  }
  bindings_.push_back({std::move(target), std::move(operation), std::move(argument)});
}

void Button::Press() {
  if (!interactable_ || !isActiveAndEnabled()) return;
  // A bound operation may bind more to this button; they count from the next press.
  const std::vector<OperationBinding> bindings = bindings_;
  for (const OperationBinding& binding : bindings) Send(binding);
  onClick_.Invoke();
}

void Button::Send(const OperationBinding& binding) const {
  GameObject* target = binding.target.get();
  if (!target) {
    log::Error(ComponentLabel(*this) + ": the target of \"" + binding.operation + "\" no longer exists");
    return;
  }
  target->SendMessage(binding.operation, AsMessageArg(binding.argument));
}

void Button::RemapReferences(const CloneMap& copies) {
  for (OperationBinding& binding : bindings_) copies.Remap(binding.target);
}

}  // namespace engine
