#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/messages/MessageArg.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineId.h"
#include "engine/routines/RoutineOwner.h"
#include "engine/time/FrameTime.h"

namespace engine {

class ComponentType;
class GameObject;
class Transform;
class World;

// Base of every component. The world calls the lifecycle below in the order of the frame:
// Awake once when its object is first active, OnEnable at each activation, Start once before the
// first Update, then each frame Update, LateUpdate and OnInterfacePass; OnDisable when it stops
// being active; OnDestroy when it is destroyed. A component that is not a Behaviour is always
// enabled.
class Component : public Object, public RoutineOwner {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // Null while the component belongs to a template outside any world.
  World* world() const;
  const FrameTime& time() const;
  const ComponentType& type() const { return *type_; }

  virtual bool enabled() const { return true; }
  // Active object, enabled component: the state in which it updates and receives its lifecycle.
  bool isActiveAndEnabled() const { return live_; }
  bool destroyed() const final { return destroyRequested_; }
  bool CompareTag(std::string_view tag) const;

  // Timed routines, owned by this component (see Routine). A routine is started by function, or
  // by the name of one of the component's operations that returns a Routine; either way it can be
  // stopped by name.
  RoutineId StartRoutine(Routine routine);
  RoutineId StartRoutine(std::string_view name, Routine routine);
  RoutineId StartRoutine(std::string_view operation, const MessageArg& arg = {});
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Delayed calls of the component's operations by name, in scaled time.
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float firstDelay, float every);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;

  // Calls the operation registered under `name` (see ComponentType). Returns false, without a
  // log line, when this type has no such operation; a wrong argument logs an error.
  bool Answer(std::string_view name, const MessageArg& arg);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // The interface pass after LateUpdate, where on-screen widgets such as the crosshair decide
  // what they show. It also runs headless.
  virtual void OnInterfacePass() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;
  // A copy (made when a template is instantiated) carries the data of its source, none of its
  // place in a world.
  Component(const Component& other) : Object(other), RoutineOwner() {}

  // Behaviour calls this when its enabled flag changes.
  void RefreshLive();

 private:
  void AddDelayedCall(std::string_view operation, float firstDelay, float every);

  friend class GameObject;
  friend class World;
  friend class ComponentType;

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint32_t updateSlot_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool registered_ = false;
  bool destroyRequested_ = false;
};

}  // namespace engine
