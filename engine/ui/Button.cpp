/*
 * Carries out a button press by sending each bound operation to its target object and then
 * invoking onClick_. Bindings come from a scene file, through the FieldReader and
 * AddOperationBindings, or from code, and both ways end in AddOperationBinding, which checks them.
 * Targets are kept as handles, looked up at each press and remapped through the CloneMap.
 */
#include "engine/ui/Button.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/CloneMap.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/messages/MessageArg.h"
#include "engine/platform/Log.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {
namespace {

// A binding without an argument holds monostate and sends an empty MessageArg.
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

// A binding in a scene file: {"target": "#path", "operation": "Name", "argument": 3}; the
// argument is optional and may be a whole number, a number or a text.
template <>
struct FieldReader<Button::OperationBinding> {
  static bool Read(const FieldInput& input, Button::OperationBinding& out) {
    const SceneJson& value = input.value;
    // The keys are tested before they are read, because operator[] on a const JSON object requires
    // the key to exist.
    if (!value.is_object() || !value.contains("target") || !value.contains("operation") ||
        !value["operation"].is_string()) {
      input.error = "expected {\"target\": \"#<path>\", \"operation\": \"<name>\"[, \"argument\": <value>]}";
      return false;
    }
    // The nested reader gets the same error slot, so its message reaches the caller.
    if (!FieldReader<Handle<GameObject>>::Read({value["target"], input.resolver, input.error}, out.target)) return false;
    out.operation = value["operation"].get<std::string>();
    if (!value.contains("argument")) return true;
    const SceneJson& argument = value["argument"];
    // Tested before the float branch because a whole number would pass there too: 3 is sent as an
    // int, 3.5 as a float. A whole number the int reader turns down fails the binding instead of
    // becoming a float.
    if (argument.is_number_integer()) {
      int whole = 0;
      if (!FieldReader<int>::Read({argument, input.resolver, input.error}, whole)) return false;
      out.argument = whole;
    } else if (float number = 0; ToFloat(argument, number)) {
      out.argument = number;
    } else if (argument.is_string()) {
      out.argument = argument.get<std::string>();
    } else {
      input.error = "a binding's argument is a number within the float range or a text";
      return false;
    }
    return true;
  }
};

void Button::Describe(ComponentType::Builder& type) {
  // The field names bindings_ beside its setter because the bindings hold handles, which Field
  // refuses for a setter alone.
  type.Field<&Button::SetInteractable>("interactable")
      .Field<&Button::AddOperationBindings, &Button::bindings_>("onClick")
      .Operation<&Button::Press>("Press");
}

// Adds to the bindings already there. One that is refused is logged and skipped, and the rest are
// still added.
void Button::AddOperationBindings(std::vector<OperationBinding> bindings) {
  for (OperationBinding& binding : bindings) {
    AddOperationBinding(std::move(binding.target), std::move(binding.operation), std::move(binding.argument));
  }
}

void Button::AddOperationBinding(Handle<GameObject> target, std::string operation, BoundArgument argument) {
  // When both parts are missing, the line names the target.
  if (!target || operation.empty()) {
    log::Error(ComponentLabel(*this) + ": binding of \"" + operation + "\" refused: it needs " +
               (target ? "an operation name" : "a target object"));
    return;
  }
  bindings_.push_back({std::move(target), std::move(operation), std::move(argument)});
}

void Button::Press() {
  // A press on a button that is not interactable, or not active and enabled, is dropped without a
  // log line, also when it arrives through the "Press" operation.
  if (!interactable_ || !isActiveAndEnabled()) return;
  // A bound operation may bind more to this button; they count from the next press.
  const std::vector<OperationBinding> bindings = bindings_;
  for (const OperationBinding& binding : bindings) Send(binding);
  onClick_.Invoke();
}

void Button::Send(const OperationBinding& binding) const {
  // Looked up at each send, since an earlier operation of the same press may have destroyed the
  // target. A lost target is logged and the remaining bindings still run.
  GameObject* target = binding.target.get();
  if (!target) {
    log::Error(ComponentLabel(*this) + ": the target of \"" + binding.operation + "\" no longer exists");
    return;
  }
  target->SendMessage(binding.operation, AsMessageArg(binding.argument));
}

void Button::OperationBinding::RemapHandles(const CloneMap& copies) { copies.Remap(target); }

}  // namespace engine
