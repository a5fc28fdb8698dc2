#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

const ComponentType::Operation* ComponentType::FindOperation(std::string_view name) const {
  for (const Operation& operation : operations_) {
    if (operation.name == name) return &operation;
  }
  return nullptr;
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
