#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineId.h"
#include "engine/routines/RoutineOwner.h"
#include "engine/time/FrameTime.h"

namespace engine {

// Runs the timed routines of one world. A routine runs synchronously from its start up to its
// first wait; each frame's routine pass resumes the routines whose wait has ended. A wait begun in
// a frame is only looked at from the next frame on, so every wait lasts at least one frame.
// Waiting costs nothing per frame: waits sit in heaps ordered by the moment they end, and
// steady-state frames allocate nothing.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `routine` up to its first wait. Returns no id when it ended before waiting.
  RoutineId Start(RoutineOwner& owner, std::string_view name, Routine routine);
  void Stop(RoutineId id);
  void StopNamed(const RoutineOwner& owner, std::string_view name);
  void StopAll(const RoutineOwner& owner);
  bool IsRunning(RoutineId id) const;
  int CountRunning(const RoutineOwner& owner) const;

  // The frame's routine pass.
  void ResumeDue();

  // Called from the awaiters inside a running routine.
  void Suspend(std::uint32_t slot, std::coroutine_handle<> current, RoutineClock clock,
               double seconds);
  void SetCurrent(std::uint32_t slot, std::coroutine_handle<> current);

 private:
  enum class SlotState : std::uint8_t { Free, Running, Waiting };

  struct Slot {
    Routine::CoroutineHandle root;
    std::coroutine_handle<> current;  // the innermost awaited routine, where it resumes
    RoutineOwner* owner = nullptr;
    std::string name;
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    bool stopRequested = false;
  };

  struct Wake {
    double at;
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct StagedWake {
    Wake wake;
    RoutineClock clock;
    std::int64_t frame;
  };

  std::uint32_t AllocateSlot();
  void Resume(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  void StopSlot(std::uint32_t slot);
  void PromoteStaged();
  void ResumeHeap(std::vector<Wake>& heap, double now);
  bool Matches(const Wake& wake) const;

  const FrameTime& time_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Wake> scaledHeap_;
  std::vector<Wake> realtimeHeap_;
  std::vector<Wake> nextFrame_;
  std::vector<Wake> resuming_;
  std::vector<StagedWake> staged_;
};

}  // namespace engine
