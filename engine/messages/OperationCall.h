#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/messages/MessageArg.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineId.h"

namespace engine {

class Component;

// Calls one registered operation on a component. Returns false when the argument does not fit
// the operation's parameter. An operation that returns a Routine starts it under its own name and
// reports its id through `started` when given.
using OperationThunk = bool (*)(Component& component, const MessageArg& arg, std::string_view name,
                                RoutineId* started);

// Defined in Component.cpp; kept out of line so this header needs only a declaration.
RoutineId StartNamedRoutine(Component& component, std::string_view name, Routine routine);

template <class Method>
struct OperationTraits;
template <class C, class R>
struct OperationTraits<R (C::*)()> {
  using Class = C;
};
template <class C, class R, class P>
struct OperationTraits<R (C::*)(P)> {
  using Class = C;
  using Parameter = std::remove_cvref_t<P>;
};

// The message argument as a value of the operation's parameter type, or null when it does not fit.
// A float parameter also takes an int, as a literal like 5 would in a call.
template <class P>
struct ArgumentAs {
  static const P* From(const MessageArg& arg, P&) { return arg.As<P>(); }
};
template <>
struct ArgumentAs<float> {
  static const float* From(const MessageArg& arg, float& scratch) {
    if (const int* whole = arg.As<int>()) {
      scratch = static_cast<float>(*whole);
      return &scratch;
    }
    return arg.As<float>();
  }
};
// A flag parameter takes the whole number 1 or 0, which is how a scene binding writes true or
// false; any other number is a mistake worth refusing.
template <>
struct ArgumentAs<bool> {
  static const bool* From(const MessageArg& arg, bool& scratch) {
    const int* whole = arg.As<int>();
    if (!whole || (*whole != 0 && *whole != 1)) return nullptr;
    scratch = *whole == 1;
    return &scratch;
  }
};
template <>
struct ArgumentAs<std::string> {
  static const std::string* From(const MessageArg& arg, std::string& scratch) {
    const std::string_view* text = arg.As<std::string_view>();
    if (!text) return nullptr;
    scratch.assign(*text);
    return &scratch;
  }
};

template <class Result>
void FinishOperation(Component& component, std::string_view name, Result&& result, RoutineId* started) {
  if constexpr (std::is_same_v<std::remove_cvref_t<Result>, Routine>) {
    const RoutineId id = StartNamedRoutine(component, name, std::move(result));
    if (started) *started = id;
  }
}

template <auto Method>
bool CallOperation(Component& component, const MessageArg& arg, std::string_view name,
                   RoutineId* started) {
  using Traits = OperationTraits<decltype(Method)>;
  auto& self = static_cast<typename Traits::Class&>(component);
  if constexpr (requires { typename Traits::Parameter; }) {
    using P = typename Traits::Parameter;
    P scratch{};
    const P* value = ArgumentAs<P>::From(arg, scratch);
    if (!value) return false;
    if constexpr (std::is_void_v<decltype((self.*Method)(*value))>) {
      (self.*Method)(*value);
    } else {
      FinishOperation(component, name, (self.*Method)(*value), started);
    }
  } else {
    // An operation without a parameter ignores whatever argument the sender passed.
    if constexpr (std::is_void_v<decltype((self.*Method)())>) {
      (self.*Method)();
    } else {
      FinishOperation(component, name, (self.*Method)(), started);
    }
  }
  return true;
}

}  // namespace engine
