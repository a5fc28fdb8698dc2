/*
 * Turns JSON values into typed fields, with one reader per type chosen at compile time. Larger
 * readers build on smaller ones: a rotation reads a vector, and a list runs its element type's
 * reader on each item. References and templates are looked up through the input's resolver. A
 * field is assigned only once its whole value has been accepted, so a refused value leaves it as
 * it was.
 */
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scenes/FieldInput.h"
#include "engine/scenes/TemplateRef.h"

namespace engine {

// How a scene file's JSON value becomes a field of type T. Each reader returns false, with the
// reason in `input.error`, when the value does not fit; it never throws. This header reads the
// plain values, enums, references, templates and lists; the reader of any other type is
// specialised next to that type (LayerMaskReader.h, SpriteReader.h, AudioClipReader.h), so
// that this folder knows none of the folders whose components it reads.
template <class T>
struct FieldReader;

// An enum listed for scene files: specialise with `static constexpr std::array kValues` of
// {name, value} pairs, and its fields take those names.
template <class E>
struct EnumNames;

namespace field_detail {

// Returns false so that a reader can refuse in a single return statement. The input is const, but
// its error is a reference and can still be written.
inline bool Fail(const FieldInput& input, std::string reason) {
  input.error = std::move(reason);
  return false;
}

// Wants exactly N numbers: [1, 2] is refused for three. A failure halfway leaves the earlier
// elements of the array written, so callers pass a local array and copy it to the field on
// success.
template <std::size_t N>
bool ReadFloats(const FieldInput& input, std::array<float, N>& out, const char* what) {
  const SceneJson& value = input.value;
  if (!value.is_array() || value.size() != N) return Fail(input, std::string("expected ") + what);
  for (std::size_t i = 0; i < N; ++i) {
    if (!ToFloat(value[i], out[i])) return Fail(input, std::string("expected ") + what);
  }
  return true;
}

// "kind:name" → name, or false when the text is not of that kind.
inline bool AssetName(const FieldInput& input, std::string_view kind, std::string_view& name) {
  if (!input.value.is_string()) return Fail(input, "expected \"" + std::string(kind) + ":<name>\"");
  const std::string& text = input.value.get_ref<const std::string&>();
  // At least one character must follow the colon. For kind "template", 8 characters long,
  // "template:" has 9 and is refused, while "template:Crate" has its colon at index 8 and its name
  // from index 9.
  if (text.size() <= kind.size() + 1 || text.compare(0, kind.size(), kind) != 0 || text[kind.size()] != ':') {
    return Fail(input, "expected \"" + std::string(kind) + ":<name>\", found \"" + text + "\"");
  }
  // The name is a view into the JSON text and holds only as long as that value does.
  name = std::string_view(text).substr(kind.size() + 1);
  return true;
}

// "#A/B" or "#A/B:Type" → path and type name (empty when absent).
inline bool ReferencePath(const FieldInput& input, std::string_view& path, std::string_view& typeName) {
  // The caller must have checked that the value is a string; get_ref throws on any other type, and
  // readers must not throw.
  const std::string& text = input.value.get_ref<const std::string&>();
  if (text.size() < 2 || text[0] != '#') return Fail(input, "expected a reference \"#<path>\", found \"" + text + "\"");
  const std::string_view reference = std::string_view(text).substr(1);
  // The first colon splits the text: "#A/B:Type" gives the path "A/B" and the type "Type". Without
  // a colon, substr up to npos takes the whole rest as the path.
  const auto colon = reference.find(':');
  path = reference.substr(0, colon);
  typeName = colon == std::string_view::npos ? std::string_view{} : reference.substr(colon + 1);
  return true;
}

}  // namespace field_detail

template <>
struct FieldReader<bool> {
  // The numbers 0 and 1 are not booleans in JSON and are refused.
  static bool Read(const FieldInput& input, bool& out) {
    if (!input.value.is_boolean()) return field_detail::Fail(input, "expected true or false");
    out = input.value.get<bool>();
    return true;
  }
};

template <>
struct FieldReader<int> {
  static bool Read(const FieldInput& input, int& out) {
    const SceneJson& value = input.value;
    // A value written as 3.0 is a floating-point number in JSON and is refused. Reading into a
    // wider type first lets 3000000000 be recognised as too large instead of being cut to 32 bits.
    if (value.is_number_integer()) {
      const auto wide = value.get<long long>();
      if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(wide);
        return true;
      }
    }
    return field_detail::Fail(input, "expected a whole number of 32 bits");
  }
};

template <>
struct FieldReader<float> {
  static bool Read(const FieldInput& input, float& out) {
    // Checked apart from the range so that a text and a number such as 1e39 get different reasons.
    if (!input.value.is_number()) return field_detail::Fail(input, "expected a number");
    if (!ToFloat(input.value, out)) return field_detail::Fail(input, "expected a number within the float range");
    return true;
  }
};

template <>
struct FieldReader<std::string> {
  static bool Read(const FieldInput& input, std::string& out) {
    if (!input.value.is_string()) return field_detail::Fail(input, "expected a text");
    out = input.value.get<std::string>();
    return true;
  }
};

template <>
struct FieldReader<Vector2> {
  static bool Read(const FieldInput& input, Vector2& out) {
    std::array<float, 2> values{};
    if (!field_detail::ReadFloats(input, values, "[x, y]")) return false;
    out = {values[0], values[1]};
    return true;
  }
};

template <>
struct FieldReader<Vector3> {
  static bool Read(const FieldInput& input, Vector3& out) {
    std::array<float, 3> values{};
    if (!field_detail::ReadFloats(input, values, "[x, y, z]")) return false;
    out = {values[0], values[1], values[2]};
    return true;
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldReader<Quaternion> {
  static bool Read(const FieldInput& input, Quaternion& out) {
    Vector3 degrees;
    // The vector reader has already put the reason in the error, so it is passed on unchanged.
    if (!FieldReader<Vector3>::Read(input, degrees)) return false;
    out = Quaternion::Euler(degrees);
    return true;
  }
};

// [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldReader<Color> {
  static bool Read(const FieldInput& input, Color& out) {
    const bool opaque = input.value.is_array() && input.value.size() == 3;
    // Alpha starts at 1, so [0.2, 0.4, 0.6] becomes an opaque colour. An array of any length other
    // than 3 goes to the four-channel read, which refuses all but 4.
    std::array<float, 4> values{1, 1, 1, 1};
    if (opaque) {
      std::array<float, 3> rgb{};
      if (!field_detail::ReadFloats(input, rgb, "[r, g, b] or [r, g, b, a]")) return false;
      std::copy(rgb.begin(), rgb.end(), values.begin());
    } else if (!field_detail::ReadFloats(input, values, "[r, g, b] or [r, g, b, a]")) {
      return false;
    }
    // Runs over all four channels; the alpha filled in for a three-channel colour passes, being 1.
    for (float channel : values) {
      if (channel < 0 || channel > 1) return field_detail::Fail(input, "colour channels must be within 0..1");
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
  }
};

template <class E>
  requires std::is_enum_v<E>
struct FieldReader<E> {
  // Names must match exactly, case included. A value that is not a string falls through to the
  // same refusal as an unknown name, which lists every accepted name, separated by commas.
  static bool Read(const FieldInput& input, E& out) {
    if (input.value.is_string()) {
      const std::string& text = input.value.get_ref<const std::string&>();
      for (const auto& [name, value] : EnumNames<E>::kValues) {
        if (name == text) {
          out = value;
          return true;
        }
      }
    }
    std::string names;
    for (const auto& entry : EnumNames<E>::kValues) names += (names.empty() ? "" : ", ") + std::string(entry.first);
    return field_detail::Fail(input, "expected one of " + names);
  }
};

template <>
struct FieldReader<TemplateRef> {
  static bool Read(const FieldInput& input, TemplateRef& out) {
    std::string_view name;
    if (!field_detail::AssetName(input, "template", name)) return false;
    auto object = input.resolver.FindTemplate(name);
    if (!object) return field_detail::Fail(input, "no template named \"" + std::string(name) + "\"");
    // The reference keeps its own copy of the name, because the view points into the scene file's
    // text.
    out = {std::string(name), std::move(object)};
    return true;
  }
};

// null, or "#path" for an object or transform, "#path:Type" or "#path" (its first component of
// the field's type) for a component.
template <class T>
struct FieldReader<Handle<T>> {
  // Null is accepted and clears the handle, whereas a reference that finds nothing is an error.
  static bool Read(const FieldInput& input, Handle<T>& out) {
    if (input.value.is_null()) {
      out = nullptr;
      return true;
    }
    if (!input.value.is_string()) return field_detail::Fail(input, "expected null or a reference \"#<path>\"");
    std::string_view path, typeName;
    if (!field_detail::ReferencePath(input, path, typeName)) return false;
    T* target = Resolve(input, path, typeName);
    if (!target) return field_detail::Fail(input, "\"" + input.value.get<std::string>() + "\" names nothing of the right kind");
    out = target;
    return true;
  }

 private:
  // Returns null when nothing fits, and Read turns that into the error. The branches are chosen at
  // compile time, because a GameObject or Transform is not looked up through GetComponent.
  static T* Resolve(const FieldInput& input, std::string_view path, std::string_view typeName) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
      // An object or transform is named by its path alone, so adding a type makes the reference
      // fail.
      GameObject* object = typeName.empty() ? input.resolver.FindObject(path) : nullptr;
      if constexpr (std::is_same_v<T, Transform>) {
        return object ? &object->transform() : nullptr;
      } else {
        return object;
      }
    } else {
      // The component found by type name may be of another class than the field wants; the cast
      // then gives null and the reference is refused.
      if (!typeName.empty()) return dynamic_cast<T*>(input.resolver.FindComponent(path, typeName));
      GameObject* object = input.resolver.FindObject(path);
      return object ? object->GetComponent<T>() : nullptr;
    }
  }
};

template <class T>
struct FieldReader<std::vector<T>> {
  static bool Read(const FieldInput& input, std::vector<T>& out) {
    if (!input.value.is_array()) return field_detail::Fail(input, "expected a list");
    // Items are read into a new list that replaces the field's old one at the end, so the list is
    // neither appended to nor left half filled. An empty array gives an empty list.
    std::vector<T> items(input.value.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Shares the resolver and the error text with the whole list, so the item's reason can be
      // extended below.
      const FieldInput element{input.value[i], input.resolver, input.error};
      if (!FieldReader<T>::Read(element, items[i])) {
        // Puts the zero-based position in front. Nested lists add one prefix per level, as in
        // "item 2: item 0: expected a number".
        input.error = "item " + std::to_string(i) + ": " + input.error;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

}  // namespace engine
