/*
 * Drives coroutines through a table of slots. Start puts a coroutine in a slot and Resume runs it
 * until it suspends; a wait inside it calls back into Suspend, which stages a wake for a later
 * frame. ResumeDue moves staged wakes on to the heaps or the next-frame list and resumes those
 * that are due. A routine that ends or is stopped goes through Finish, which raises the slot's
 * generation, so that ids and wakes left from it no longer match.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Min-heap on the moment a wait ends.
bool WakesLater(const auto& a, const auto& b) { return a.at > b.at; }

}  // namespace

// The child takes over its parent's scheduler and slot, so a wait inside it suspends the whole
// chain as one routine. Returning the child's handle makes it run at once, in place of the parent.
std::coroutine_handle<> Routine::await_suspend(CoroutineHandle parent) noexcept {
  promise_type& child = coroutine_.promise();
  child.scheduler = parent.promise().scheduler;
  child.slot = parent.promise().slot;
  child.continuation = parent;
  if (child.scheduler) child.scheduler->SetCurrent(child.slot, coroutine_);
  return coroutine_;
}

// An ended child passes control straight back to the routine that awaited it. A root has no
// continuation: the no-op handle returns control to Resume, which sees that the root is done and
// destroys it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoroutineHandle finished) noexcept {
  promise_type& promise = finished.promise();
  if (!promise.continuation) return std::noop_coroutine();
  if (promise.scheduler) promise.scheduler->SetCurrent(promise.slot, promise.continuation);
  return promise.continuation;
}

void RoutineWait::await_suspend(Routine::CoroutineHandle waiting) const noexcept {
  Routine::promise_type& promise = waiting.promise();
  if (promise.scheduler) promise.scheduler->Suspend(promise.slot, waiting, clock, seconds);
}

// Destroys the coroutines still held, without touching their owners or the owners' counts.
RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : slots_) {
    if (slot.state != SlotState::Free) slot.root.destroy();
  }
}

RoutineId RoutineScheduler::Start(RoutineOwner& owner, std::string_view name, Routine routine) {
  Routine::CoroutineHandle root = routine.Release();
  if (!root) return {};
  const std::uint32_t index = AllocateSlot();
  Slot& slot = slots_[index];
  slot.root = root;
  slot.current = root;
  slot.owner = &owner;
  slot.name.assign(name);
  slot.stopRequested = false;
  root.promise().scheduler = this;
  root.promise().slot = index;
  ++owner.liveRoutines_;
  // The id is taken before the first run: the routine may start others and move the slots, or end
  // and raise the generation. In the latter case the id no longer matches and an empty one is
  // returned.
  const RoutineId id{index, slot.generation};
  Resume(index);
  return IsRunning(id) ? id : RoutineId{};
}

// A reused slot keeps the generation that Finish gave it, so ids of its earlier routines stay
// stale.
std::uint32_t RoutineScheduler::AllocateSlot() {
  if (!freeSlots_.empty()) {
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

void RoutineScheduler::Resume(std::uint32_t index) {
  slots_[index].state = SlotState::Running;
  // The slot vector may grow while the routine runs (it can start others): no reference is held.
  std::coroutine_handle<> current = slots_[index].current;
  current.resume();
  Slot& slot = slots_[index];
  // A stop requested during the run wins even when the routine has just begun a wait; the wake it
  // staged is dropped later by Matches.
  if (slot.root.done() || slot.stopRequested) {
    Finish(index);
  } else if (slot.state == SlotState::Running) {
    // It suspended on something other than the engine's waits; nothing would ever resume it.
    log::Error("routine \"" + slot.name + "\" suspended outside Wait, WaitRealtime or NextFrame; stopped");
    Finish(index);
  }
}

// Destroying the root also destroys an awaited Routine held in its frame, and so on down the
// chain. The generation skips 0 when it wraps, since 0 marks an empty id.
void RoutineScheduler::Finish(std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.root.destroy();
  --slot.owner->liveRoutines_;
  const std::uint32_t next = slot.generation + 1;
  slot = Slot{};
  slot.generation = next == 0 ? 1 : next;
  freeSlots_.push_back(index);
}

void RoutineScheduler::Suspend(std::uint32_t index, std::coroutine_handle<> current,
                               RoutineClock clock, double seconds) {
  Slot& slot = slots_[index];
  slot.current = current;
  slot.state = SlotState::Waiting;
  // A wait of 0.5 begun at time 10 in frame 100 wakes at 10.5 and is first looked at in frame 101.
  // A negative wait counts as 0. For NextFrame the moment is not used.
  const double base = clock == RoutineClock::Realtime ? time_.realtimeSinceStartup : time_.time;
  staged_.push_back({{base + std::max(seconds, 0.0), index, slot.generation}, clock, time_.frameCount});
}

void RoutineScheduler::SetCurrent(std::uint32_t index, std::coroutine_handle<> current) {
  slots_[index].current = current;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return id && id.slot < slots_.size() && slots_[id.slot].generation == id.generation &&
         slots_[id.slot].state != SlotState::Free;
}

int RoutineScheduler::CountRunning(const RoutineOwner& owner) const { return owner.liveRoutines_; }

void RoutineScheduler::Stop(RoutineId id) {
  if (IsRunning(id)) StopSlot(id.slot);
}

void RoutineScheduler::StopNamed(const RoutineOwner& owner, std::string_view name) {
  if (owner.liveRoutines_ == 0) return;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.state != SlotState::Free && slot.owner == &owner && slot.name == name) StopSlot(i);
  }
}

void RoutineScheduler::StopAll(const RoutineOwner& owner) {
  if (owner.liveRoutines_ == 0) return;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.state != SlotState::Free && slot.owner == &owner) StopSlot(i);
  }
}

void RoutineScheduler::StopSlot(std::uint32_t index) {
  // A routine that stops itself (or is stopped from code it calls) is still on the stack; its
  // frame is destroyed once it suspends and control returns here.
  if (slots_[index].state == SlotState::Running) {
    slots_[index].stopRequested = true;
  } else {
    Finish(index);
  }
}

bool RoutineScheduler::Matches(const Wake& wake) const {
  // The routines of a component waiting for its destroy are skipped; the destroy stops them.
  const Slot& slot = slots_[wake.slot];
  return slot.generation == wake.generation && slot.state == SlotState::Waiting &&
         !slot.owner->destroyed();
}

// Moves on the waits begun in earlier frames and packs those of the current frame to the front of
// the list, in their order, for a later pass.
void RoutineScheduler::PromoteStaged() {
  auto keep = staged_.begin();
  for (const StagedWake& staged : staged_) {
    if (staged.frame >= time_.frameCount) {
      *keep++ = staged;
      continue;
    }
    switch (staged.clock) {
      case RoutineClock::Scaled:
        scaledHeap_.push_back(staged.wake);
        std::push_heap(scaledHeap_.begin(), scaledHeap_.end(), WakesLater<Wake, Wake>);
        break;
      case RoutineClock::Realtime:
        realtimeHeap_.push_back(staged.wake);
        std::push_heap(realtimeHeap_.begin(), realtimeHeap_.end(), WakesLater<Wake, Wake>);
        break;
      case RoutineClock::NextFrame:
        nextFrame_.push_back(staged.wake);
        break;
    }
  }
  staged_.erase(keep, staged_.end());
}

void RoutineScheduler::ResumeHeap(std::vector<Wake>& heap, double now) {
  // The wake is popped before its routine runs. Waits begun meanwhile go to the staged list, not
  // to this heap, so a routine that keeps waiting 0 seconds cannot hold the loop here.
  while (!heap.empty() && HasReached(now, heap.front().at)) {
    std::pop_heap(heap.begin(), heap.end(), WakesLater<Wake, Wake>);
    const Wake wake = heap.back();
    heap.pop_back();
    if (Matches(wake)) Resume(wake.slot);
  }
}

void RoutineScheduler::ResumeDue() {
  PromoteStaged();
  // Swapping empties the next-frame list for later passes and lets both vectors keep their
  // storage.
  resuming_.swap(nextFrame_);
  for (const Wake& wake : resuming_) {
    if (Matches(wake)) Resume(wake.slot);
  }
  resuming_.clear();
  ResumeHeap(scaledHeap_, time_.time);
  ResumeHeap(realtimeHeap_, time_.realtimeSinceStartup);
}

}  // namespace engine
