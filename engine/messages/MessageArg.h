#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/math/Vector3.h"

namespace engine {

// The optional argument of a message sent by name. It refers to the caller's value for the
// duration of the send and owns nothing, so a send allocates nothing.
class MessageArg {
 public:
  enum class Kind { None, Int, Float, String, Vector, Record };

  MessageArg() = default;
  MessageArg(int value) : kind_(Kind::Int), int_(value) {}
  MessageArg(float value) : kind_(Kind::Float), float_(value) {}
  MessageArg(std::string_view value) : kind_(Kind::String), string_(value) {}
  MessageArg(const char* value) : MessageArg(std::string_view(value)) {}
  MessageArg(const std::string& value) : MessageArg(std::string_view(value)) {}
  MessageArg(Vector3 value) : kind_(Kind::Vector), vector_(value) {}
  // A record type of a later layer (a hit record, say), passed by reference.
  template <class R>
    requires std::is_class_v<R>
  static MessageArg Record(const R& record) {
    MessageArg arg;
    arg.kind_ = Kind::Record;
    arg.record_ = &record;
    arg.recordType_ = &typeid(R);
    return arg;
  }

  Kind kind() const { return kind_; }
  // The value as T, or null when the argument holds something else.
  template <class T>
  const T* As() const;
  const char* KindName() const;

 private:
  Kind kind_ = Kind::None;
  int int_ = 0;
  float float_ = 0;
  std::string_view string_;
  Vector3 vector_;
  const void* record_ = nullptr;
  const std::type_info* recordType_ = nullptr;

  template <class T>
  friend struct MessageArgAccess;
};

template <class T>
struct MessageArgAccess {
  static const T* Get(const MessageArg& a) {
    if (a.kind_ == MessageArg::Kind::Record && *a.recordType_ == typeid(T)) {
      return static_cast<const T*>(a.record_);
    }
    return nullptr;
  }
};
template <>
struct MessageArgAccess<int> {
  static const int* Get(const MessageArg& a) {
    return a.kind_ == MessageArg::Kind::Int ? &a.int_ : nullptr;
  }
};
template <>
struct MessageArgAccess<float> {
  static const float* Get(const MessageArg& a) {
    return a.kind_ == MessageArg::Kind::Float ? &a.float_ : nullptr;
  }
};
template <>
struct MessageArgAccess<std::string_view> {
  static const std::string_view* Get(const MessageArg& a) {
    return a.kind_ == MessageArg::Kind::String ? &a.string_ : nullptr;
  }
};
template <>
struct MessageArgAccess<Vector3> {
  static const Vector3* Get(const MessageArg& a) {
    return a.kind_ == MessageArg::Kind::Vector ? &a.vector_ : nullptr;
  }
};

template <class T>
const T* MessageArg::As() const {
  return MessageArgAccess<T>::Get(*this);
}

inline const char* MessageArg::KindName() const {
  switch (kind_) {
    case Kind::None: return "nothing";
    case Kind::Int: return "an int";
    case Kind::Float: return "a float";
    case Kind::String: return "a string";
    case Kind::Vector: return "a vector";
    case Kind::Record: return recordType_->name();
  }
  return "?";
}

}  // namespace engine
