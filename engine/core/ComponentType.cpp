#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// A bound as a rule's text writes it: 0, 90, 0.5.
std::string BoundText(double bound) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", bound);
  return text;
}

}  // namespace

bool ComponentType::FieldRule::Admits(double value) const {
  if (kind == Kind::kNone) return true;
  if (!std::isfinite(value)) return false;
  switch (kind) {
    case Kind::kAtLeast:
      return value >= low;
    case Kind::kAbove:
      return value > low;
    case Kind::kWithin:
      return value >= low && value <= high;
    default:
      return true;
  }
}

ComponentType::Builder& ComponentType::Builder::Finite() { return Rule(FieldRule::Kind::kFinite, 0, 0, "finite"); }

ComponentType::Builder& ComponentType::Builder::Min(double low, std::string_view text) {
  return Rule(FieldRule::Kind::kAtLeast, low, 0, text.empty() ? BoundText(low) + " or more" : std::string(text));
}

ComponentType::Builder& ComponentType::Builder::Above(double low, std::string_view text) {
  return Rule(FieldRule::Kind::kAbove, low, 0, text.empty() ? "above " + BoundText(low) : std::string(text));
}

ComponentType::Builder& ComponentType::Builder::Range(double low, double high, std::string_view text) {
  return Rule(FieldRule::Kind::kWithin, low, high,
              text.empty() ? "within " + BoundText(low) + ".." + BoundText(high) : std::string(text));
}

ComponentType::Builder& ComponentType::Builder::Rule(FieldRule::Kind kind, double low, double high, std::string text) {
  // A rule on no field, or on a field that holds no number, is a mistake in a Describe.
  if (type_.fields_.empty() || !type_.fields_.back().numeric) {
    log::Error(type_.name_ + ": a value rule must follow a number field");
    std::terminate();
  }
  type_.fields_.back().rule = {kind, low, high, std::move(text)};
  return *this;
}

void ComponentType::RemapHandles(Component& copy, const CloneMap& copies) const {
  for (const HandleRemap remap : remaps_) remap(copy, copies);
}

const ComponentType::Operation* ComponentType::FindOperation(std::string_view name) const {
  // Every message send asks each component; most names differ in length or first letter, which
  // is cheaper to see than through a full compare.
  for (const Operation& operation : operations_) {
    const std::string& candidate = operation.name;
    if (candidate.size() == name.size() && !name.empty() && candidate[0] == name[0] && candidate == name) {
      return &operation;
    }
  }
  return nullptr;
}

const ComponentType::FieldSlot* ComponentType::FindField(std::string_view name) const {
  for (const FieldSlot& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::shared_ptr<Component> ComponentType::Create() const {
  if (!create_) return nullptr;
  std::shared_ptr<Component> made = create_();
  made->type_ = this;
  return made;
}

std::shared_ptr<Component> ComponentType::Clone(const Component& source) const {
  if (!clone_) return nullptr;
  std::shared_ptr<Component> copy = clone_(source);
  copy->type_ = this;
  return copy;
}

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Log lines name a type as its class is written, without the namespace.
  const auto scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace engine
