#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Platform.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/platform/Random.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/FrameTime.h"

namespace engine {

// Everything that runs: the objects of the active scene and of those kept across scene changes,
// the frame clock, routines, delayed calls and the frame's systems. One frame, in order: the
// systems' BeginFrame (input, scene loads), fixed steps, Start of new components, Update, routines,
// delayed calls, LateUpdate, the interface pass, render, then the end of the frame (due destroys,
// then a requested scene switch).
class World {
 public:
  // A world that touches nothing outside the process (see Platform::Isolated).
  World();
  explicit World(Platform platform);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs one frame that took `realSeconds` of real time.
  void Step(double realSeconds);

  const FrameTime& time() const { return time_; }
  // Negative scales are refused with a log line.
  void SetTimeScale(float scale);
  void SetFixedDeltaTime(float seconds);

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A deep copy of `original` (its components and children included) placed at `position` and
  // `rotation` in the world. Runs Awake and OnEnable at once when the copy is active.
  GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          GameObject* parent = nullptr);
  // The same, keeping the original's local placement under `parent`.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Adds a tree built outside any world (a scene loader's) as a root, or under `parent`; its
  // components then get Awake and OnEnable where active.
  GameObject* Adopt(std::shared_ptr<GameObject> tree, GameObject* parent = nullptr);
  // Destroys at the end of the frame in which `delay` (scaled seconds) has passed. The object is
  // skipped by updates, messages and searches from the moment it is due.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  // Keeps a root object (the root of `object`) and its subtree across scene switches.
  void DontDestroyOnLoad(GameObject& object);

  // The first active object named `name`; a name with "/" is a path from a root object.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The same objects written into `found`, which is emptied first and keeps its capacity: a caller
  // that keeps one buffer for its look of every frame allocates nothing once it has grown.
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& found) const;
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

  // Scene switches take effect at the end of the frame: every object not kept across scene
  // changes is destroyed, then the new scene's root objects (built outside the world) join it.
  // A later request in the same frame replaces an earlier one.
  void RequestSceneSwitch(std::string sceneName, std::vector<std::shared_ptr<GameObject>> roots = {});
  const std::string& activeSceneName() const { return activeSceneName_; }
  bool sceneSwitchPending() const { return !pendingScene_.empty(); }

  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);

  PreferenceStore& prefs() { return *platform_.prefs; }
  const WallClock& clock() const { return *platform_.clock; }
  UrlOpener& urlOpener() { return *platform_.urlOpener; }
  Random& random() { return random_; }

  // The world's instance of subsystem T (a WorldSubsystem constructible from World&), made on first
  // use.
  template <class T>
  T& Subsystem() {
    const std::type_index key(typeid(T));
    for (const auto& [type, subsystem] : subsystems_) {
      if (type == key) return static_cast<T&>(*subsystem);
    }
    auto made = std::make_unique<T>(*this);
    T& result = *made;
    subsystems_.emplace_back(key, std::move(made));
    return result;
  }

  // Counts every change of any transform in this world (and of any parent), so that a system that
  // caches poses (physics) can tell in one comparison whether anything moved since it looked.
  std::uint64_t transformVersion() const { return transformVersion_; }
  // The transforms changed since the list was last cleared, each once, in the order they first
  // changed; a transform's move moves its whole subtree. Objects that leave the world leave it.
  // The one system that caches poses (physics) reads it and clears it, so that bringing its poses
  // up to date looks at what moved, not at everything.
  const std::vector<Transform*>& movedTransforms() const { return movedTransforms_; }
  void ClearMovedTransforms();
  void NoteTransformMoved(Transform& transform);

  // Asks the frame driver to stop after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  RoutineScheduler& routines() { return routines_; }
  const RoutineScheduler& routines() const { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  const DelayedCalls& delayedCalls() const { return delayedCalls_; }

 private:
  friend class GameObject;
  friend class Component;

  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  struct DueDestroy {
    double at;
    Handle<GameObject> object;
    Handle<Component> component;
  };

  GameObject* AddCopy(const GameObject& original, GameObject* parent, const std::optional<Pose>& pose);
  void AdvanceTime(double realSeconds);
  template <class Call>
  void ForEachSystem(const Call& call);
  void RunFixedSteps();
  void StartNewComponents();
  // Puts a component that has just become live into the next frame's starts.
  void QueueStart(Component& component);
  template <auto Pass>
  void RunPass();
  void EndFrame();
  void QueueDueDestroys();
  void DestroyQueued();
  void SwitchScene();
  void CompactUpdateList();

  void Join(std::shared_ptr<GameObject> tree, GameObject* parent);
  void AddRoot(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> RemoveRoot(GameObject& object);
  void JoinWorld(GameObject& object);
  void Register(Component& component);
  void Unregister(Component& component);
  void MarkDestroyed(GameObject& object);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void Release(GameObject& object);

  Platform platform_;
  // Before the subsystems, which take themselves out of this list when they go.
  std::vector<FrameSystem*> systems_;
  // Declared early so that subsystems outlive the objects, which the destructor's body destroys.
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSubsystem>>> subsystems_;
  Random random_;
  FrameTime time_;
  double fixedAccumulator_ = 0;
  RoutineScheduler routines_{time_};
  DelayedCalls delayedCalls_{time_};
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<Component*> updateList_;
  bool updateListHasGaps_ = false;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Component>> starting_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::vector<DueDestroy> dueDestroys_;
  std::string activeSceneName_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<GameObject>> pendingRoots_;
  bool quitRequested_ = false;
  std::uint64_t transformVersion_ = 0;
  std::vector<Transform*> movedTransforms_;
};

}  // namespace engine
