/*
 * Reuses copies of one template, with no separate free list: a copy is free when its own active
 * flag is off. Release is therefore just a deactivation, and an object that deactivates itself
 * returns to the pool in the same way. The pool keeps handles to copies that live in the world, so
 * each Get first drops those that were destroyed.
 */
#include "agents/ObjectPool.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"

namespace agents {

namespace {

bool Gone(const engine::Handle<engine::GameObject>& instance) { return !instance || instance->destroyed(); }

}  // namespace

ObjectPool::ObjectPool(engine::World& world, std::shared_ptr<const engine::GameObject> original)
    : world_(world), original_(std::move(original)) {}

engine::GameObject* ObjectPool::Get(engine::Vector3 position) {
  if (!original_) {
    engine::log::Error("object pool: there is no template to make copies of");
    return nullptr;
  }
  // Has to come before the loop, which dereferences each handle without checking it.
  ForgetDestroyed();
  for (const auto& instance : instances_) {
    // Tests the copy's own flag, so a copy hidden only by an inactive parent still counts as in
    // use.
    if (instance->activeSelf()) continue;
    instance->transform().SetPosition(position);
    instance->SetActive(true);
    return instance.get();
  }
  engine::GameObject* made = world_.Instantiate(*original_, position, engine::Quaternion::Identity());
  if (made) instances_.emplace_back(made);
  return made;
}

void ObjectPool::Release(engine::GameObject* instance) {
  if (!instance || !Owns(*instance)) {
    engine::log::Error("object pool: \"" + (instance ? instance->name() : std::string("null")) +
                       "\" was not handed out by this pool");
    return;
  }
  instance->SetActive(false);
}

std::size_t ObjectPool::size() const {
  // Skips destroyed copies without erasing them, as this method is const and they may linger until
  // the next Get.
  return static_cast<std::size_t>(std::count_if(instances_.begin(), instances_.end(),
                                                [](const auto& instance) { return !Gone(instance); }));
}

void ObjectPool::ForgetDestroyed() { std::erase_if(instances_, Gone); }

bool ObjectPool::Owns(const engine::GameObject& instance) const {
  return std::any_of(instances_.begin(), instances_.end(),
                     [&](const auto& held) { return held.get() == &instance; });
}

}  // namespace agents
