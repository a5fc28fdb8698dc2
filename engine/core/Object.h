#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of everything a scene holds (objects and components). Scene items are owned through
// shared pointers by their parent or world; everyone else refers to them by Handle, which reads
// null once the item has been destroyed.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 protected:
  Object() = default;
  explicit Object(std::string name) : name_(std::move(name)) {}
  // Copying a scene item copies its data, never its identity.
  Object(const Object& other) : std::enable_shared_from_this<Object>(), name_(other.name_) {}
  Object& operator=(const Object&) = delete;

 private:
  std::string name_;
};

}  // namespace engine
