/*
 * Connects a component to its surroundings: routines and delayed calls are handed to the owning
 * world, and operations are found by name through the component's type. The world is reached
 * through gameObject_, which may be null, so the scheduling methods fetch it first and do nothing,
 * or log, when there is none. RefreshLive combines the object's active state, the enabled flag and
 * a pending destroy into live_, and calls OnEnable or OnDisable when the result flips.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

const FrameTime& DetachedTime() {
  static const FrameTime still;
  return still;
}

}  // namespace

// Needs a component that is attached to an object, as CompareTag does; world() also accepts a
// detached one.
Transform& Component::transform() const { return gameObject_->transform(); }

World* Component::world() const { return gameObject_ ? gameObject_->world() : nullptr; }

const FrameTime& Component::time() const {
  const World* owner = world();
  return owner ? owner->time() : DetachedTime();
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::RefreshLive() {
  const bool wanted = gameObject_ && gameObject_->activeInHierarchy() && enabled() && !destroyRequested_;
  if (wanted == live_) return;
  // Set before the callbacks because they may re-enter. If OnEnable calls SetEnabled(false), the
  // nested call finds live_ true and wanted false, and runs OnDisable; with live_ still false it
  // would return early and the component would stay live while disabled.
  live_ = wanted;
  if (wanted) {
    // Once started_ is set, a later activation runs OnEnable again but queues no second Start.
    if (!started_ && registered_) gameObject_->world()->QueueStart(*this);
    OnEnable();
  } else {
    OnDisable();
  }
}

RoutineId StartNamedRoutine(Component& component, std::string_view name, Routine routine) {
  return component.StartRoutine(name, std::move(routine));
}

RoutineId Component::StartRoutine(Routine routine) { return StartRoutine(std::string_view{}, std::move(routine)); }

RoutineId Component::StartRoutine(std::string_view name, Routine routine) {
  World* owner = world();
  // The world is tested first: when it is non-null, gameObject_ is known to be set and can be
  // dereferenced.
  if (!owner || !gameObject_->activeInHierarchy() || destroyRequested_) {
    log::Error("routine \"" + std::string(name) + "\" not started: its object" +
               (gameObject_ ? " \"" + gameObject_->name() + "\"" : "") + " is inactive");
    return {};
  }
  return owner->routines().Start(*this, name, std::move(routine));
}

RoutineId Component::StartRoutine(std::string_view operation, const MessageArg& arg) {
  const ComponentType::Operation* found = type().FindOperation(operation);
  if (!found) {
    log::Error("routine \"" + std::string(operation) + "\" not started: " + type().name() +
               " has no such operation");
    return {};
  }
  // Passed by address for the operation to fill in; if nothing is written there, the caller gets a
  // default id.
  RoutineId started;
  if (!found->call(*this, arg, found->name, &started)) {
    log::Error(type().name() + "." + found->name + " does not take " + arg.KindName());
  }
  return started;
}

void Component::StopRoutine(std::string_view name) {
  if (World* owner = world()) owner->routines().StopNamed(*this, name);
}

void Component::StopRoutine(RoutineId id) {
  if (World* owner = world()) owner->routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (World* owner = world()) owner->routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
  const World* owner = world();
  return owner && owner->routines().IsRunning(id);
}

void Component::Invoke(std::string_view operation, float delay) { AddDelayedCall(operation, delay, 0); }

void Component::InvokeRepeating(std::string_view operation, float firstDelay, float every) {
  // Zero is refused too, because Invoke passes a period of 0 to AddDelayedCall to mean a single
  // call.
  if (every <= 0) {
    log::Error("cannot repeat \"" + std::string(operation) + "\" on " + type().name() +
               " every " + std::to_string(every) + " s: the period must be positive");
    return;
  }
  AddDelayedCall(operation, firstDelay, every);
}

void Component::AddDelayedCall(std::string_view operation, float firstDelay, float every) {
  World* owner = world();
  const ComponentType::Operation* found = type().FindOperation(operation);
  if (!owner || !found) {
    log::Error("cannot invoke \"" + std::string(operation) + "\" on " + type().name() +
               (found ? ": not in a world" : ": no such operation"));
    return;
  }
  owner->delayedCalls().Add(*this, *found, firstDelay, every);
}

void Component::CancelInvoke(std::string_view operation) {
  if (World* owner = world()) owner->delayedCalls().Cancel(*this, operation);
}

void Component::CancelInvoke() {
  if (World* owner = world()) owner->delayedCalls().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view operation) const {
  const World* owner = world();
  return owner && owner->delayedCalls().IsPending(*this, operation);
}

bool Component::Answer(std::string_view name, const MessageArg& arg) {
  const ComponentType::Operation* found = type().FindOperation(name);
  if (!found) return false;
  if (!found->call(*this, arg, found->name, nullptr)) {
    log::Error(type().name() + "." + found->name + " does not take " + arg.KindName());
  }
  // True means the name was found, even if the argument was refused and logged above.
  return true;
}

}  // namespace engine
