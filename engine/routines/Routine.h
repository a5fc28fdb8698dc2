#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routines/Coroutine.h"

namespace engine {

class RoutineScheduler;

// A timed routine: a coroutine that a component starts and the world resumes. Inside one,
// `co_await Wait(s)`, `co_await WaitRealtime(s)`, `co_await NextFrame()` and `co_await Other()`
// (run another routine to its end as part of this one) suspend it. A Routine owns its coroutine
// until it is handed to a component's StartRoutine; it does nothing before that.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(CoroutineHandle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    // The routine that awaits this one and goes on when it ends.
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // The engine is built without exceptions escaping game code; a throwing routine is a bug.
    void unhandled_exception() { std::terminate(); }
  };

  Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      coroutine_ = std::exchange(other.coroutine_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine runs it inside the awaiting one, on the same component.
  bool await_ready() const noexcept { return !coroutine_ || coroutine_.done(); }
  std::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
  void await_resume() const noexcept {}

  // Hands the coroutine over; the caller then owns it.
  CoroutineHandle Release() { return std::exchange(coroutine_, {}); }

 private:
  explicit Routine(CoroutineHandle coroutine) : coroutine_(coroutine) {}
  void Reset() {
    if (coroutine_) coroutine_.destroy();
    coroutine_ = {};
  }

  CoroutineHandle coroutine_;
};

enum class RoutineClock { Scaled, Realtime, NextFrame };

// What a routine awaits to suspend until a later frame.
struct RoutineWait {
  RoutineClock clock;
  double seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle waiting) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes on the first frame at which scaled time has advanced by `seconds`; never the same frame.
inline RoutineWait Wait(double seconds) { return {RoutineClock::Scaled, seconds}; }
// The same, in real time: it goes on while the time scale is 0.
inline RoutineWait WaitRealtime(double seconds) { return {RoutineClock::Realtime, seconds}; }
inline RoutineWait NextFrame() { return {RoutineClock::NextFrame, 0}; }

}  // namespace engine
