#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/SendOptions.h"
#include "engine/core/Transform.h"
#include "engine/messages/MessageArg.h"

namespace engine {

class World;

// An object of a scene: name, tag, layer, an active flag, a transform, ordered children and
// components. Objects made by World::CreateObject or World::Instantiate live in that world; an
// object made by GameObject::Create lives in none and serves as a template: its components get
// no lifecycle calls until a copy of it is instantiated.
class GameObject final : public Object {
 public:
  static std::shared_ptr<GameObject> Create(std::string name = "GameObject");
  // Use Create or World::CreateObject; objects are always owned through shared pointers.
  explicit GameObject(std::string name);
  ~GameObject() override;

  World* world() const { return world_; }
  // A deep copy of this object, its components and children, in no world; the handle fields each
  // component type describes follow the copy where they point into the copied tree (see CloneMap).
  std::shared_ptr<GameObject> CloneTree() const;
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor, and part of a world.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy has been asked for; the object is skipped from now on and goes at the end of the frame.
  bool destroyed() const { return destroyRequested_; }

  GameObject* parent() const { return parent_; }
  // This object is `root` or below it (a character's own parts, say).
  bool IsInSubtreeOf(const GameObject& root) const;
  // Moves this object under `parent` (null: to the root). With `keepWorldPose` it stays where it
  // is in the world. Refused, with a log line, across worlds or into its own subtree.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  std::size_t childCount() const { return children_.size(); }
  // Null, with a log line, when `index` is out of range.
  GameObject* GetChild(std::size_t index) const;
  // A descendant by a path of names separated by "/", such as "TopBar/Timer"; null if none.
  GameObject* FindChild(std::string_view path) const;
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    component->type_ = &TypeOf<T>();
    T* added = component.get();
    Attach(std::move(component));
    return added;
  }
  // Adds a component built elsewhere (a copy of another, a scene loader's) that belongs to no
  // object yet. Refused, with a log line, otherwise.
  Component* AddComponent(std::shared_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed()) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed()) found.push_back(match);
    }
    return found;
  }
  // This object's or the first descendant's (depth first) component of type T; inactive objects
  // are searched only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && world_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parent_) {
      if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Calls the operation `name` on every component of this object that answers it. Returns whether
  // any did. An inactive object receives nothing.
  bool SendMessage(std::string_view name, const MessageArg& arg = {},
                   SendOptions options = SendOptions::RequireReceiver);
  // The same for this object and all its active descendants.
  bool BroadcastMessage(std::string_view name, const MessageArg& arg = {},
                        SendOptions options = SendOptions::RequireReceiver);

 private:
  friend class World;
  friend class Component;

  void Attach(std::shared_ptr<Component> component);
  bool Deliver(std::string_view name, const MessageArg& arg);
  bool DeliverToSubtree(std::string_view name, const MessageArg& arg);
  void ReportUnanswered(std::string_view name, SendOptions options, bool answered) const;
  // Brings activeInHierarchy of this subtree in line with the flags and calls the lifecycle.
  void RefreshActivity();
  bool ParentActive() const;
  std::shared_ptr<GameObject> DetachFromParent();
  void AdoptChild(std::shared_ptr<GameObject> child);

  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_{*this};
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool survivesSceneChange_ = false;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
