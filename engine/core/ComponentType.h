#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/messages/OperationCall.h"

namespace engine {

// What the engine knows of one component class: its name, how to copy an instance (for
// templates), and the operations it answers by name (messages, delayed calls, routines started by
// name). A class lists its operations in a static `Describe(ComponentType::Builder&)`; a derived
// class that has one calls its base's first, and one that has none answers its base's operations.
class ComponentType {
 public:
  struct Operation {
    std::string name;
    OperationThunk call;
  };

  class Builder {
   public:
    explicit Builder(ComponentType& type) : type_(type) {}
    template <auto Method>
    Builder& Operation(std::string_view name) {
      type_.operations_.push_back({std::string(name), &CallOperation<Method>});
      return *this;
    }

   private:
    ComponentType& type_;
  };

  const std::string& name() const { return name_; }
  const Operation* FindOperation(std::string_view name) const;
  // A copy of `source` (which must be of this type), not yet part of any object.
  std::shared_ptr<Component> Clone(const Component& source) const;
  bool clonable() const { return clone_ != nullptr; }

  template <class T>
  friend const ComponentType& TypeOf();

 private:
  using CloneFunction = std::shared_ptr<Component> (*)(const Component&);
  ComponentType(std::string name, CloneFunction clone) : name_(std::move(name)), clone_(clone) {}

  std::string name_;
  CloneFunction clone_;
  std::vector<Operation> operations_;
};

std::string ReadableTypeName(const std::type_info& type);

// The type of T, built on first use.
template <class T>
const ComponentType& TypeOf() {
  static_assert(std::derived_from<T, Component>);
  static const ComponentType type = [] {
    ComponentType::CloneFunction clone = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
      clone = [](const Component& source) -> std::shared_ptr<Component> {
        return std::make_shared<T>(static_cast<const T&>(source));
      };
    }
    ComponentType built(ReadableTypeName(typeid(T)), clone);
    if constexpr (requires(ComponentType::Builder& b) { T::Describe(b); }) {
      ComponentType::Builder builder(built);
      T::Describe(builder);
    }
    return built;
  }();
  return type;
}

}  // namespace engine
