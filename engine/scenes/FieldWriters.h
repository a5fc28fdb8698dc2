#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/ComponentType.h"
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

template <auto Member>
bool WriteField(Component& component, const FieldInput& input) {
  using Traits = MemberTraits<decltype(Member)>;
  typename Traits::Value value{};
  if (!FieldReader<typename Traits::Value>::Read(input, value)) return false;
  auto& self = static_cast<typename Traits::Class&>(component);
  if constexpr (Traits::kSetter) {
    (self.*Member)(std::move(value));
  } else {
    self.*Member = std::move(value);
  }
  return true;
}

}  // namespace field_detail

template <auto Member>
ComponentType::Builder& ComponentType::Builder::Field(std::string_view name) {
  type_.fields_.push_back({std::string(name), &field_detail::WriteField<Member>});
  return *this;
}

}  // namespace engine
