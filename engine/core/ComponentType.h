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

class CloneMap;
struct FieldInput;

// What the engine knows of one component class: its name, how to make and copy an instance (for
// scene files and templates), the fields a scene file may set, with the rule a value must meet,
// and the operations it answers by name (messages, delayed calls, routines started by name, button
// bindings). A class lists its fields and operations in a static
// `Describe(ComponentType::Builder&)`; a derived class that has one calls its base's first, and
// one that has none has its base's. The handles among the fields are what a copy remaps.
class ComponentType {
 public:
  struct Operation {
    std::string name;
    OperationThunk call;
  };

  // What a number field's scene value must be. A value that breaks it is refused with the line of
  // engine::check ("Gun damage -1.000000 refused: it must be 0 or more"), the field keeps what it
  // holds and the scene still loads, as a setter that checks would do.
  struct FieldRule {
    enum class Kind { kNone, kFinite, kAtLeast, kAbove, kWithin };
    Kind kind = Kind::kNone;
    double low = 0;
    double high = 0;
    // The rule as the refusal line words it.
    std::string text;

    bool Admits(double value) const;
  };

  struct FieldSlot;
  // Writes one field from a scene file's value; false, with the reason in the input's error, when
  // the value does not fit.
  using FieldWriter = bool (*)(Component& component, const FieldInput& input, const FieldSlot& slot);
  struct FieldSlot {
    std::string name;
    // "<Owner> <field>", the class that declares the field and the field's name, as refusals say it.
    std::string subject;
    FieldWriter writer;
    bool numeric = false;
    FieldRule rule;

    bool write(Component& component, const FieldInput& input) const { return writer(component, input, *this); }
  };

  // Points one described handle field of a fresh copy into the copied tree.
  using HandleRemap = void (*)(Component& copy, const CloneMap& copies);

  class Builder {
   public:
    explicit Builder(ComponentType& type) : type_(type) {}
    template <auto Method>
    Builder& Operation(std::string_view name) {
      type_.operations_.push_back({std::string(name), &CallOperation<Method>});
      return *this;
    }
    // `Member` is a data member or a setter taking one value. A setter that takes handles names
    // the member that keeps them as `Storage`, so that a copy can remap them. Defined in
    // engine/scenes/FieldWriters.h, which a class that lists fields includes.
    template <auto Member>
    Builder& Field(std::string_view name);
    template <auto Setter, auto Storage>
    Builder& Field(std::string_view name);

    // The rule of the number field listed last; each refuses a value that is not finite too.
    // `text` words the rule in the refusal line where a setting has its own wording.
    Builder& Finite();
    // `low` or more: "0 or more".
    Builder& Min(double low, std::string_view text = {});
    // More than `low`: "above 0".
    Builder& Above(double low, std::string_view text = {});
    // `low` to `high`, both included: "within 0..1".
    Builder& Range(double low, double high, std::string_view text = {});

   private:
    Builder& Rule(FieldRule::Kind kind, double low, double high, std::string text);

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
  // Points the described handle fields of `copy` (of this type), just made with the rest of its
  // tree, at the copies in `copies`; handles to anything outside the tree stay.
  void RemapHandles(Component& copy, const CloneMap& copies) const;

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
  std::vector<HandleRemap> remaps_;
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
