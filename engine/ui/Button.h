#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"

namespace engine {

// A button. A press, whether the player's tap or Press() from code or a script, counts only while
// the button is interactable, active and enabled. It first sends each operation binding (as
// scene files bind buttons, by name, in the order added), then calls each listener added in code.
//
// Copying a button (instantiating a template) copies its listeners as they are (a copied listener
// keeps what it captured) and its bindings; a binding to an object inside the copied template
// follows that object's copy, one to an object outside it stays.
class Button : public Behaviour {
 public:
  // The argument a binding sends with its operation, kept by value.
  using BoundArgument = std::variant<std::monostate, int, float, std::string>;

  static void Describe(ComponentType::Builder& type);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  void AddListener(std::function<void()> listener) { onClick_.Add(std::move(listener)); }
  void RemoveAllListeners() { onClick_.RemoveAll(); }

  // On press, sends `operation` with `argument` to `target` (its components that answer it). A
  // target destroyed since then is reported in the log at the press. Refused, with a log line,
  // without a target or an operation name.
  void AddOperationBinding(Handle<GameObject> target, std::string operation, BoundArgument argument = {});

  struct OperationBinding {
    Handle<GameObject> target;
    std::string operation;
    BoundArgument argument;

    void RemapHandles(const CloneMap& copies);
  };
  // A scene file's "onClick" list: adds each binding, as AddOperationBinding does.
  void AddOperationBindings(std::vector<OperationBinding> bindings);
  const std::vector<OperationBinding>& bindings() const { return bindings_; }

  void Press();

 private:
  void Send(const OperationBinding& binding) const;

  bool interactable_ = true;
  std::vector<OperationBinding> bindings_;
  ListenerList<> onClick_;
};

}  // namespace engine
