/*
 * Builds and changes the object tree, in which children and components are held by shared pointers
 * and the links back to parent, world and owning object are plain ones. SetActive and SetParent
 * end in RefreshActivity, which works out the effective active state from the top down and makes
 * lifecycle calls where it changed. Copying takes two passes, the tree first and its handles
 * second. Messages walk the same tree and pass over what is inactive or being destroyed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// A copy of `source` and its subtree with no world yet; every original and its copy go in `copies`.
std::shared_ptr<GameObject> CopyTree(const GameObject& source, CloneMap& copies) {
  auto copy = GameObject::Create(source.name());
  copies.Add(source, *copy);
  copy->SetTag(source.tag());
  copy->SetLayer(source.layer());
  copy->SetActive(source.activeSelf());
  copy->transform().SetLocalPosition(source.transform().localPosition());
  copy->transform().SetLocalRotation(source.transform().localRotation());
  copy->transform().SetLocalScale(source.transform().localScale());
  for (const auto& component : source.components()) {
    if (component->destroyed()) continue;
    if (!component->type().clonable()) {
      log::Error("\"" + source.name() + "\": " + component->type().name() + " cannot be copied; left out");
      continue;
    }
    // The copy has no world, so attaching the component here does not wake it.
    copies.Add(*component, *copy->AddComponent(component->type().Clone(*component)));
  }
  for (const auto& child : source.children()) {
    // The local pose is already copied, and keeping the world pose would rewrite it: a child at
    // local (1,0,0) under an unrotated, unscaled parent at (5,0,0) would end at local (-4,0,0).
    if (!child->destroyed()) CopyTree(*child, copies)->SetParent(copy.get(), false);
  }
  return copy;
}

// Runs only after the whole tree is copied, since a handle may point at an object or component
// that is copied later than its holder.
void RemapTree(GameObject& copy, const CloneMap& copies) {
  for (const auto& component : copy.components()) component->type().RemapHandles(*component, copies);
  for (const auto& child : copy.children()) RemapTree(*child, copies);
}

}  // namespace

std::shared_ptr<GameObject> GameObject::Create(std::string name) {
  return std::make_shared<GameObject>(std::move(name));
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
  // The world holds plain pointers to registered components; none may outlive its object.
  for (const auto& component : components_) {
    if (component->registered_) world_->Unregister(*component);
  }
}

std::shared_ptr<GameObject> GameObject::CloneTree() const {
  CloneMap copies;
  std::shared_ptr<GameObject> copy = CopyTree(*this, copies);
  RemapTree(*copy, copies);
  return copy;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

bool GameObject::ParentActive() const { return !parent_ || parent_->activeInHierarchy_; }

void GameObject::RefreshActivity() {
  const bool active = world_ && activeSelf_ && !destroyRequested_ && ParentActive();
  // Children depend on this object only through activeInHierarchy_, so an unchanged value ends the
  // walk here.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  // Lifecycle code may add components or change activity again; indexes and a fresh check of the
  // state after each call keep this loop safe.
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
    std::shared_ptr<Component> component = components_[i];
    if (active && !component->awoken_) {
      // Set before the call, so that a nested refresh from inside Awake cannot wake the component
      // twice. It is not reset here, so switching the object off and on does not repeat Awake.
      component->awoken_ = true;
      component->Awake();
    }
    component->RefreshLive();
    if (!active) component->StopAllRoutines();
  }
  // Each child reads its parent's current state, so the children settle on the latest value even
  // if lifecycle code above has changed it again.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    std::shared_ptr<GameObject> child = children_[i];
    child->RefreshActivity();
  }
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
  if (!component || !component->type_ || component->gameObject_) {
    log::Error("\"" + name() + "\": a component can be added only once, and only one made by its type");
    return nullptr;
  }
  Component* added = component.get();
  Attach(std::move(component));
  return added;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->gameObject_ = this;
  components_.push_back(component);
  if (!world_) return;
  world_->Register(*component);
  // On an inactive object Awake is left to RefreshActivity, which calls it on the first
  // activation.
  if (activeInHierarchy_) {
    component->awoken_ = true;
    component->Awake();
    component->RefreshLive();
  }
}

GameObject* GameObject::GetChild(std::size_t index) const {
  if (index >= children_.size()) {
    log::Error("\"" + name() + "\" has no child at index " + std::to_string(index) + " (it has " +
               std::to_string(children_.size()) + ")");
    return nullptr;
  }
  return children_[index].get();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  // For "TopBar/Timer" the first turn matches "TopBar" and leaves "Timer"; the second finds no
  // slash, takes the rest as the name and empties the path. Only direct children are compared at
  // each step.
  while (at && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const auto match = std::find_if(at->children_.begin(), at->children_.end(), [&](const auto& child) {
      return child->name() == step && !child->destroyRequested_;
    });
    at = match == at->children_.end() ? nullptr : match->get();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives null.
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

// An object counts as in its own subtree, which also makes SetParent refuse to put an object under
// itself.
bool GameObject::IsInSubtreeOf(const GameObject& root) const {
  for (const GameObject* at = this; at; at = at->parent_) {
    if (at == &root) return true;
  }
  return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && (parent->world_ != world_ || parent->IsInSubtreeOf(*this))) {
    log::Error("cannot move \"" + name() + "\" under \"" + parent->name() +
               (parent->world_ != world_ ? "\": they are in different worlds" : "\": it is its own descendant"));
    return;
  }
  // Read before the detach, while the old parent still contributes to the world pose.
  const Vector3 position = transform_.position();
  const Quaternion rotation = transform_.rotation();
  // Holds the object alive between the old owner letting go and the new one taking over.
  std::shared_ptr<GameObject> self = DetachFromParent();
  if (parent) {
    parent->AdoptChild(std::move(self));
  } else if (world_) {
    world_->AddRoot(std::move(self));
  }
  // The local scale is left as it is, so the size in the world follows the new parent.
  if (keepWorldPose) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  // Needed when the pose is not kept: no setter has run then, yet the new parent may have changed
  // the world pose.
  transform_.MarkMoved();
  RefreshActivity();
}

std::shared_ptr<GameObject> GameObject::DetachFromParent() {
  // Throws std::bad_weak_ptr if no shared pointer owns the object, so one built on the stack
  // cannot be moved.
  std::shared_ptr<GameObject> self = std::static_pointer_cast<GameObject>(shared_from_this());
  if (parent_) {
    std::erase(parent_->children_, self);
    parent_ = nullptr;
  } else if (world_) {
    world_->RemoveRoot(*this);
  }
  return self;
}

void GameObject::AdoptChild(std::shared_ptr<GameObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

bool GameObject::Deliver(std::string_view name, const MessageArg& arg) {
  // Components are only freed at the end of the frame, never during a send, so a plain pointer
  // is safe here; the index survives components added by a receiver.
  bool answered = false;
  // The flags are tested on every turn, so a receiver that deactivates or destroys the object ends
  // the delivery to its remaining components.
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ && !destroyRequested_; ++i) {
    Component* component = components_[i].get();
    // Answer stands left of `||`, so that an earlier answer does not short-circuit the call for
    // later components.
    if (!component->destroyRequested_) answered = component->Answer(name, arg) || answered;
  }
  return answered;
}

bool GameObject::DeliverToSubtree(std::string_view name, const MessageArg& arg) {
  if (!activeInHierarchy_ || destroyRequested_) return false;
  bool answered = Deliver(name, arg);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // Held during the call, since a receiver may move the child elsewhere and so drop it from
    // children_.
    std::shared_ptr<GameObject> child = children_[i];
    answered = child->DeliverToSubtree(name, arg) || answered;
  }
  return answered;
}

// Judges the send as a whole, so a broadcast logs at most one line however many descendants stay
// silent.
void GameObject::ReportUnanswered(std::string_view name, SendOptions options, bool answered) const {
  if (answered || options != SendOptions::RequireReceiver) return;
  log::Error("message \"" + std::string(name) + "\" sent to \"" + this->name() + "\" has no receiver");
}

bool GameObject::SendMessage(std::string_view name, const MessageArg& arg, SendOptions options) {
  const bool answered = Deliver(name, arg);
  ReportUnanswered(name, options, answered);
  return answered;
}

bool GameObject::BroadcastMessage(std::string_view name, const MessageArg& arg, SendOptions options) {
  const bool answered = DeliverToSubtree(name, arg);
  ReportUnanswered(name, options, answered);
  return answered;
}

}  // namespace engine
