/*
 * Turns a data member or a setter, given as a template argument, into a plain function that reads
 * a scene-file value into a component. Field stores that function with the field's name in the
 * type being built. When it runs, WriteField reads, judges and only then writes, so a value that
 * fails either step leaves the component untouched. Members that keep handles also get a remap
 * function, which passes them to the CloneMap after a copy.
 */
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentType.h"
#include "engine/platform/ValueCheck.h"
#include "engine/scenes/FieldReaders.h"

namespace engine {
namespace field_detail {

template <class Member>
struct MemberTraits;
// A data member.
template <class C, class V>
struct MemberTraits<V C::*> {
  using Class = C;
  using Value = std::remove_cvref_t<V>;
  static constexpr bool kSetter = false;
};
// A setter taking one value; what it returns is ignored.
template <class C, class R, class P>
struct MemberTraits<R (C::*)(P)> {
  using Class = C;
  using Value = std::remove_cvref_t<P>;
  static constexpr bool kSetter = true;
};

// The numbers a rule can judge; the refusal line writes them as std::to_string does.
template <class V>
constexpr bool kRuled = std::is_same_v<V, float> || std::is_same_v<V, int>;

template <auto Member>
bool WriteField(Component& component, const FieldInput& input, const ComponentType::FieldSlot& slot) {
  using Traits = MemberTraits<decltype(Member)>;
  using Value = typename Traits::Value;
  // Read fills a local first, so a read that fails halfway never shows in the component.
  Value value{};
  if (!FieldReader<Value>::Read(input, value)) return false;
  if constexpr (kRuled<Value>) {
    if (!slot.rule.Admits(value)) return !check::Refuse(slot.subject, value, slot.rule.text);
  }
  // The cast is unchecked: the caller must pass a component that really is of the class declaring
  // Member.
  auto& self = static_cast<typename Traits::Class&>(component);
  if constexpr (Traits::kSetter) {
    (self.*Member)(std::move(value));
  } else {
    self.*Member = std::move(value);
  }
  return true;
}

template <auto Storage>
void RemapMember(Component& copy, const CloneMap& copies) {
  using Traits = MemberTraits<decltype(Storage)>;
  copies.Remap(static_cast<typename Traits::Class&>(copy).*Storage);
}

}  // namespace field_detail

template <auto Member>
ComponentType::Builder& ComponentType::Builder::Field(std::string_view name) {
  using Traits = field_detail::MemberTraits<decltype(Member)>;
  // A setter's signature shows handles going in but not where they are kept, so there would be
  // nothing to remap in a copy.
  static_assert(!Traits::kSetter || !HoldsHandles<typename Traits::Value>::value,
                "a setter that takes handles names the member that keeps them: Field<&C::SetX, &C::x_>");
  const std::string subject = ReadableTypeName(typeid(typename Traits::Class)) + " " + std::string(name);
  type_.fields_.push_back({std::string(name), subject, &field_detail::WriteField<Member>,
                           field_detail::kRuled<typename Traits::Value>, {}});
  if constexpr (!Traits::kSetter && HoldsHandles<typename Traits::Value>::value) {
    type_.remaps_.push_back(&field_detail::RemapMember<Member>);
  }
  return *this;
}

template <auto Setter, auto Storage>
ComponentType::Builder& ComponentType::Builder::Field(std::string_view name) {
  using Stored = typename field_detail::MemberTraits<decltype(Storage)>::Value;
  static_assert(field_detail::MemberTraits<decltype(Setter)>::kSetter, "`Setter` writes the field");
  static_assert(HoldsHandles<Stored>::value, "`Storage` is the member that keeps the field's handles");
  const std::string subject =
      ReadableTypeName(typeid(typename field_detail::MemberTraits<decltype(Setter)>::Class)) + " " + std::string(name);
  // Written through the setter but remapped through the member: Button's "onClick" goes in by
  // AddOperationBindings and is remapped in bindings_.
  type_.fields_.push_back({std::string(name), subject, &field_detail::WriteField<Setter>, false, {}});
  type_.remaps_.push_back(&field_detail::RemapMember<Storage>);
  return *this;
}

}  // namespace engine
