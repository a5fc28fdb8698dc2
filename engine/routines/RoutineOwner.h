#pragma once

namespace engine {

// What routines belong to (every component). The scheduler keeps the count of an owner's live
// routines on the owner, so that stopping the routines of an owner that has none costs no search.
class RoutineOwner {
 public:
  // The waiting routines of an owner being destroyed are no longer resumed; its destroy stops them.
  virtual bool destroyed() const = 0;

 protected:
  RoutineOwner() = default;
  // A copy of an owner starts from a fresh RoutineOwner: it owns none of its source's routines.
  RoutineOwner(const RoutineOwner&) = delete;
  RoutineOwner& operator=(const RoutineOwner&) = delete;
  ~RoutineOwner() = default;

 private:
  friend class RoutineScheduler;

  int liveRoutines_ = 0;
};

}  // namespace engine
