#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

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
