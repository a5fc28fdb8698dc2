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

struct FieldInput;

// What the engine knows of one component class: its name, how to make and copy an instance (for
// scene files and templates), the fields a scene file may set, and the operations it answers by
// name (messages, delayed calls, routines started by name, button bindings). A class lists its
// fields and operations in a static `Describe(ComponentType::Builder&)`; a derived class that has
// one calls its base's first, and one that has none has its base's.
class ComponentType {
 public:
  struct Operation {
    std::string name;
    OperationThunk call;
  };
  // Writes one field from a scene file's value; false, with the reason in the input's error, when
  // the value does not fit.
  using FieldWriter = bool (*)(Component& component, const FieldInput& input);
  struct FieldSlot {
    std::string name;
    FieldWriter write;
  };

  class Builder {
   public:
    explicit Builder(ComponentType& type) : type_(type) {}
    template <auto Method>
    Builder& Operation(std::string_view name) {
      type_.operations_.push_back({std::string(name), &CallOperation<Method>});
      return *this;
    }
    // `Member` is a data member or a setter taking one value. Defined in
    // engine/scenes/FieldWriters.h, which a class that lists fields includes.
    template <auto Member>
    Builder& Field(std::string_view name);

   private:
    ComponentType& type_;
  };

  const std::string& name() const { return name_; }
  const Operation* FindOperation(std::string_view name) const;
  const FieldSlot* FindField(std::string_view name) const;
  // A new instance with default values, or null when the class has no default constructor.
  std::shared_ptr<Component> Create() const;
  // A copy of `source` (which must be of this type), not yet part of any object.
  std::shared_ptr<Component> Clone(const Component& source) const;
  bool clonable() const { return clone_ != nullptr; }

  template <class T>
  friend const ComponentType& TypeOf();

 private:
  using CloneFunction = std::shared_ptr<Component> (*)(const Component&);
  using CreateFunction = std::shared_ptr<Component> (*)();
  ComponentType(std::string name, CreateFunction create, CloneFunction clone)
      : name_(std::move(name)), create_(create), clone_(clone) {}

  std::string name_;
  CreateFunction create_;
  CloneFunction clone_;
  std::vector<Operation> operations_;
  std::vector<FieldSlot> fields_;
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
    ComponentType::CreateFunction create = nullptr;
    if constexpr (std::is_default_constructible_v<T>) {
      create = []() -> std::shared_ptr<Component> { return std::make_shared<T>(); };
    }
    ComponentType built(ReadableTypeName(typeid(T)), create, clone);
    if constexpr (requires(ComponentType::Builder& b) { T::Describe(b); }) {
      ComponentType::Builder builder(built);
      T::Describe(builder);
    }
    return built;
  }();
  return type;
}

}  // namespace engine
