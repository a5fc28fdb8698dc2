/*
 * Runs the frame loop and owns the life cycle of objects and components. A tree enters through
 * CreateObject, Instantiate or Adopt, gets its world pointer and, for each component it brings, a
 * slot in the update list, and is then activated; Step drives it until a destroy request takes
 * effect. Requests made during a frame only set flags and fill queues, and EndFrame carries them
 * out. User callbacks can add or destroy things at nearly every point, so the loops here work on
 * indexes, swapped-out queues or handles instead of iterators into live lists.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"

namespace engine {

World::World() : World(Platform::Isolated()) {}

// The seed is read from the member because the parameter has been moved from by then; this relies
// on platform_ being declared before random_.
World::World(Platform platform) : platform_(std::move(platform)), random_(platform_.seed) {}

// Testing the list again after each root also catches roots that an OnDestroy adds.
World::~World() {
  // Components see OnDisable and OnDestroy when the world goes, as at a scene switch.
  while (!roots_.empty()) DestroyNow(*roots_.back());
}

void World::SetTimeScale(float scale) {
  // Zero is accepted: deltaTime becomes 0 and the fixed accumulator stops growing, while unscaled
  // time runs on.
  if (!check::Require(scale >= 0, "time scale", scale, "0 or more")) return;
  time_.timeScale = scale;
}

void World::SetFixedDeltaTime(float seconds) {
  // Written as a negation so that NaN is refused too. A step of 0 would keep the loop in
  // RunFixedSteps going forever.
  if (!(seconds > 0)) {
    // The unit follows the value, so the whole subject is written here.
    check::Refuse("fixed step " + std::to_string(seconds) + " s", "positive");
    return;
  }
  time_.fixedDeltaTime = seconds;
}

void World::Step(double realSeconds) {
  AdvanceTime(realSeconds);
  ForEachSystem([this](FrameSystem& system) { system.BeginFrame(*this); });
  RunFixedSteps();
  // Comes before Update because RunPass skips components that have not started; one started here
  // gets its first Update in the same frame.
  StartNewComponents();
  RunPass<&Component::Update>();
  routines_.ResumeDue();
  delayedCalls_.RunDue();
  RunPass<&Component::LateUpdate>();
  RunPass<&Component::OnInterfacePass>();
  ForEachSystem([this](FrameSystem& system) { system.Render(*this); });
  EndFrame();
}

// Only realtimeSinceStartup takes the full frame time. With a maximum of 0.1 and a scale of 0.5, a
// frame of 0.5 s adds 0.5 there, 0.1 to unscaledTime and 0.05 to time. A negative duration counts
// as 0.
void World::AdvanceTime(double realSeconds) {
  const double real = std::max(realSeconds, 0.0);
  ++time_.frameCount;
  time_.realtimeSinceStartup += real;
  time_.unscaledDeltaTime = static_cast<float>(std::min(real, double(time_.maximumDeltaTime)));
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.time += time_.deltaTime;
}

template <class Call>
void World::ForEachSystem(const Call& call) {
  // A system may make a subsystem, which adds a system while this loop runs: index, never iterate.
  for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
}

void World::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  // What is left over carries into the next frame. With a step of 0.02, a deltaTime of 0.05 runs
  // two steps and leaves about 0.01; a shorter frame may run none.
  while (fixedAccumulator_ >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ForEachSystem([this](FrameSystem& system) { system.FixedStep(*this, time_.fixedDeltaTime); });
  }
}

void World::StartNewComponents() {
  // Components that arrive while others start wait for the next frame, like any added this frame.
  // One that is not live is dropped: it is queued again when it becomes live (RefreshLive), so
  // the inactive objects of a scene cost nothing here frame after frame.
  starting_.swap(startQueue_);
  for (const Handle<Component>& handle : starting_) {
    Component* component = handle.get();
    // A component can be queued by both Register and QueueStart, so started_ is what keeps Start
    // to a single call.
    if (!component || component->started_ || component->destroyRequested_) continue;
    if (component->live_) {
      // Set before the call, so that an entry queued from inside Start is skipped later.
      component->started_ = true;
      component->Start();
    }
  }
  // The two vectors trade places every frame; handles left here would return to the queue at the
  // next swap.
  starting_.clear();
}

template <auto Pass>
void World::RunPass() {
  // Components registered during the pass are past `count` and wait for the next frame; destroyed
  // ones leave a null that is compacted away at the end of the frame.
  const std::size_t count = updateList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = updateList_[i];
    // The flags are read just before each call, so a component that an earlier one disabled or
    // destroyed in this same pass is already skipped.
    if (component && component->live_ && component->started_ && !component->destroyRequested_) {
      (component->*Pass)();
    }
  }
}

// Due destroys must enter the queue before it is emptied. Compaction comes last because it moves
// slots, which no running pass could bear, and so it closes the gaps left by both the destroys and
// the scene switch.
void World::EndFrame() {
  QueueDueDestroys();
  DestroyQueued();
  if (!pendingScene_.empty()) SwitchScene();
  CompactUpdateList();
}

void World::QueueDueDestroys() {
  const std::size_t count = dueDestroys_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!HasReached(time_.time, dueDestroys_[i].at)) continue;
    if (GameObject* object = dueDestroys_[i].object.get()) Destroy(object);
    if (Component* component = dueDestroys_[i].component.get()) Destroy(component);
    // Blanking the entry lets the erase below drop it, along with entries whose target has gone in
    // the meantime.
    dueDestroys_[i] = {};
  }
  std::erase_if(dueDestroys_, [](const DueDestroy& due) { return !due.object && !due.component; });
}

void World::DestroyQueued() {
  // OnDestroy may destroy more; those go in this same end of frame.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Handle<GameObject>> objects;
    // The queue is swapped out first because OnDestroy may append to it, which could reallocate
    // the vector being walked.
    objects.swap(destroyQueue_);
    for (const Handle<GameObject>& object : objects) {
      if (object) DestroyNow(*object);
    }
    std::vector<Handle<Component>> components;
    components.swap(componentDestroyQueue_);
    for (const Handle<Component>& component : components) {
      if (component) DestroyNow(*component);
    }
  }
}

void World::SwitchScene() {
  const std::string sceneName = std::exchange(pendingScene_, {});
  // Handles are gathered before anything is destroyed: DestroyNow changes roots_, and one root's
  // OnDestroy may take another root with it.
  std::vector<Handle<GameObject>> leaving;
  for (const auto& root : roots_) {
    if (!root->survivesSceneChange_) leaving.emplace_back(root.get());
  }
  for (const Handle<GameObject>& root : leaving) {
    if (root) DestroyNow(*root);
  }
  // Clears what the OnDestroy calls above have queued, before the new scene joins.
  DestroyQueued();
  // Set before the new roots are adopted, so their Awake already sees the new scene's name.
  activeSceneName_ = sceneName;
  for (auto& root : std::exchange(pendingRoots_, {})) Adopt(std::move(root));
}

// Closes the gaps in order and renumbers, since Unregister finds a component by its slot. For
// example, [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
void World::CompactUpdateList() {
  if (!updateListHasGaps_) return;
  std::erase(updateList_, nullptr);
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    updateList_[i]->updateSlot_ = static_cast<std::uint32_t>(i);
  }
  updateListHasGaps_ = false;
}

void World::RequestSceneSwitch(std::string sceneName, std::vector<std::shared_ptr<GameObject>> roots) {
  // An empty pendingScene_ means that no switch is waiting, so an empty name could never take
  // effect.
  if (sceneName.empty()) {
    log::Error("scene switch refused: no scene name");
    return;
  }
  pendingScene_ = std::move(sceneName);
  pendingRoots_ = std::move(roots);
}

// Systems are called in the order they were added; adding one twice has no effect, so it still
// runs once per frame.
void World::AddSystem(FrameSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  if (parent && parent->world_ != this) {
    log::Error("cannot create \"" + name + "\" under \"" + parent->name() + "\": it is in another world");
    return nullptr;
  }
  auto object = GameObject::Create(std::move(name));
  GameObject* created = object.get();
  object->world_ = this;
  if (parent) {
    parent->AdoptChild(std::move(object));
  } else {
    AddRoot(std::move(object));
  }
  created->RefreshActivity();
  return created;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  return AddCopy(original, parent, std::nullopt);
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
  return AddCopy(original, parent, Pose{position, rotation});
}

GameObject* World::AddCopy(const GameObject& original, GameObject* parent, const std::optional<Pose>& pose) {
  if (parent && parent->world_ != this) {
    log::Error("cannot instantiate \"" + original.name() + "\" under \"" + parent->name() +
               "\": it is in another world");
    return nullptr;
  }
  std::shared_ptr<GameObject> copy = original.CloneTree();
  GameObject* created = copy.get();
  Join(std::move(copy), parent);
  // The pose is in world space, so it is set after Join has given the copy its parent, and before
  // RefreshActivity, so that Awake and OnEnable see the final placement.
  if (pose) {
    created->transform().SetPosition(pose->position);
    created->transform().SetRotation(pose->rotation);
  }
  created->RefreshActivity();
  return created;
}

GameObject* World::Adopt(std::shared_ptr<GameObject> tree, GameObject* parent) {
  // A tree with a world or a parent already has an owner. On refusal the reference passed in is
  // released, so the tree dies unless the caller kept a share.
  if (!tree || tree->world_ || tree->parent_ || (parent && parent->world_ != this)) {
    log::Error("cannot adopt an object tree that is already placed, or under a parent of another world");
    return nullptr;
  }
  GameObject* adopted = tree.get();
  Join(std::move(tree), parent);
  adopted->RefreshActivity();
  return adopted;
}

void World::Join(std::shared_ptr<GameObject> tree, GameObject* parent) {
  // The whole tree is registered before it is attached, and the callers activate it only
  // afterwards, so callbacks find every component of the tree in the world.
  JoinWorld(*tree);
  if (parent) {
    parent->AdoptChild(std::move(tree));
  } else {
    AddRoot(std::move(tree));
  }
}

// Parents come before their children, which also sets the order in which their components update.
void World::JoinWorld(GameObject& object) {
  object.world_ = this;
  for (const auto& component : object.components_) Register(*component);
  for (const auto& child : object.children_) JoinWorld(*child);
}

void World::AddRoot(std::shared_ptr<GameObject> object) {
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
}

// Hands ownership to the caller, or null when the object is not a root; dropping the result may
// free the object.
std::shared_ptr<GameObject> World::RemoveRoot(GameObject& object) {
  const auto found = std::find_if(roots_.begin(), roots_.end(), [&](const auto& root) { return root.get() == &object; });
  if (found == roots_.end()) return nullptr;
  std::shared_ptr<GameObject> removed = std::move(*found);
  roots_.erase(found);
  return removed;
}

void World::Register(Component& component) {
  // A second slot would be left behind by Unregister, which clears only the one in updateSlot_.
  if (component.registered_) return;
  component.registered_ = true;
  component.updateSlot_ = static_cast<std::uint32_t>(updateList_.size());
  updateList_.push_back(&component);
  startQueue_.emplace_back(&component);
}

void World::QueueStart(Component& component) { startQueue_.emplace_back(&component); }

void World::Unregister(Component& component) {
  if (!component.registered_) return;
  component.registered_ = false;
  routines_.StopAll(component);
  delayedCalls_.CancelAll(component);
  // Nulled, not erased: this may run in the middle of a pass, and erasing would shift the slots of
  // all later components.
  updateList_[component.updateSlot_] = nullptr;
  updateListHasGaps_ = true;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->world_ != this) {
    log::Error("destroy refused: the object is not in this world");
    return;
  }
  if (delay > 0) {
    // Nothing is marked yet, so the object keeps updating until it is due. The deadline is in
    // scaled time: at time 10 a delay of 2.5 gives 12.5, and a time scale of 0 holds it off.
    dueDestroys_.push_back({time_.time + delay, Handle<GameObject>(object), {}});
    return;
  }
  if (object->destroyRequested_) return;
  // Marks the subtree at once, so passes and searches skip it for the rest of the frame, although
  // OnDestroy waits for the end of it.
  MarkDestroyed(*object);
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
  if (!component || component->world() != this) {
    log::Error("destroy refused: the component is not in this world");
    return;
  }
  if (delay > 0) {
    dueDestroys_.push_back({time_.time + delay, {}, Handle<Component>(component)});
    return;
  }
  if (component->destroyRequested_) return;
  component->destroyRequested_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void World::MarkDestroyed(GameObject& object) {
  object.destroyRequested_ = true;
  for (const auto& component : object.components_) component->destroyRequested_ = true;
  for (const auto& child : object.children_) MarkDestroyed(*child);
}

void World::DestroyNow(GameObject& object) {
  // Detaching may drop the last owning reference, and Release still needs the object after that.
  std::shared_ptr<GameObject> keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
  // Needed even after Destroy has marked the tree: scene switches and the destructor come here
  // directly, and children may have been added since.
  MarkDestroyed(object);
  object.RefreshActivity();  // OnDisable for everything that was active
  // Runs while the object still has its parent and its world, which the next two steps take away.
  CallOnDestroy(object);
  object.DetachFromParent();
  Release(object);
}

void World::CallOnDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    // The copied pointer keeps the component alive, and the index stays usable, if OnDestroy
    // changes the list. A component that never had Awake gets no OnDestroy.
    std::shared_ptr<Component> component = object.components_[i];
    if (component->awoken_) component->OnDestroy();
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    std::shared_ptr<GameObject> child = object.children_[i];
    CallOnDestroy(*child);
  }
}

void World::NoteTransformMoved(Transform& transform) {
  // Counts every call, while the list takes a transform once: three moves between two clears add 3
  // to the version and one entry to the list.
  ++transformVersion_;
  if (transform.inMovedList_) return;
  transform.inMovedList_ = true;
  movedTransforms_.push_back(&transform);
}

void World::ClearMovedTransforms() {
  // Without resetting the flags, these transforms would never be listed again.
  for (Transform* transform : movedTransforms_) transform->inMovedList_ = false;
  movedTransforms_.clear();
}

void World::Release(GameObject& object) {
  object.world_ = nullptr;
  if (object.transform_.inMovedList_) {
    object.transform_.inMovedList_ = false;
    // The list holds raw pointers, so an entry must go before its object can be freed.
    std::erase(movedTransforms_, &object.transform_);
  }
  for (const auto& component : object.components_) Unregister(*component);
  for (const auto& child : object.children_) Release(*child);
}

void World::DestroyNow(Component& component) {
  std::shared_ptr<Component> keep = std::static_pointer_cast<Component>(component.shared_from_this());
  component.destroyRequested_ = true;
  component.RefreshLive();
  if (component.awoken_) component.OnDestroy();
  Unregister(component);
  // Done last, so that the component is still on its object during OnDestroy. Comparing with the
  // separate copy is also safe while erase moves the elements.
  std::erase(component.gameObject().components_, keep);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  // SwitchScene looks at this flag on roots only, so setting it on a child would have no effect.
  root->survivesSceneChange_ = true;
}

namespace {

// Searches depth first, an object before its children; an inactive or destroyed object hides its
// whole subtree.
GameObject* FindActive(const std::vector<std::shared_ptr<GameObject>>& objects,
                       const std::function<bool(const GameObject&)>& matches) {
  for (const auto& object : objects) {
    if (!object->activeInHierarchy() || object->destroyed()) continue;
    if (matches(*object)) return object.get();
    if (GameObject* found = FindActive(object->children(), matches)) return found;
  }
  return nullptr;
}

void CollectActive(const std::vector<std::shared_ptr<GameObject>>& objects,
                   const std::function<bool(const GameObject&)>& matches, std::vector<GameObject*>& found) {
  for (const auto& object : objects) {
    if (!object->activeInHierarchy() || object->destroyed()) continue;
    // Goes on into the children of a match, so nested matches are found as well.
    if (matches(*object)) found.push_back(object.get());
    CollectActive(object->children(), matches, found);
  }
}

}  // namespace

GameObject* World::Find(std::string_view name) const {
  if (name.find('/') == std::string_view::npos) {
    return FindActive(roots_, [&](const GameObject& object) { return object.name() == name; });
  }
  // A leading slash only ties the search to the roots: "/Level/Door/Knob" looks for a root "Level"
  // and then the child path "Door/Knob", while "/Level" gives the root itself.
  if (name.front() == '/') name.remove_prefix(1);
  const auto slash = name.find('/');
  const std::string_view rootName = name.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != rootName || root->destroyed()) continue;
    GameObject* found = slash == std::string_view::npos ? root.get() : root->FindChild(name.substr(slash + 1));
    // Otherwise the search goes on, as a later root of the same name may hold an active match.
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  return FindActive(roots_, [&](const GameObject& object) { return object.CompareTag(tag); });
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  FindGameObjectsWithTag(tag, found);
  return found;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& found) const {
  found.clear();
  CollectActive(roots_, [&](const GameObject& object) { return object.CompareTag(tag); }, found);
}

}  // namespace engine
