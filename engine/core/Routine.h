#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace gw {

// What a suspended routine is waiting for. Seconds are simulation (scaled) time.
struct Wait {
  float seconds;
};
struct NextFrame {};
// Resumes in the first frame in which the predicate holds (checked once a frame).
// Write the predicate into a named local before `co_await Until{...}`: g++ 12 destroys a
// capturing lambda temporary inside a co_await expression twice.
struct Until {
  std::function<bool()> predicate;
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Clock;
class RoutineScheduler;

// A timed routine: a C++20 coroutine that suspends on Wait, NextFrame and Until. Start it with
// Component::StartRoutine; until then it has not run a single step.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Time, Frame, Predicate };

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    int64_t wakeAtNs = 0;
    uint64_t wakeAfterFrame = 0;
    std::function<bool()> predicate;
    const Clock* clock = nullptr;  // the scheduler's, set before every resume

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct TimeAwaiter {
      promise_type& promise;
      float seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept;
      void await_resume() const noexcept {}
    };
    struct FrameAwaiter {
      promise_type& promise;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept;
      void await_resume() const noexcept {}
    };
    struct PredicateAwaiter {
      promise_type& promise;
      const std::function<bool()>* predicate;
      bool await_ready() const { return (*predicate)(); }
      void await_suspend(Handle) {
        promise.waitKind = WaitKind::Predicate, promise.predicate = *predicate;
      }
      void await_resume() const noexcept {}
    };

    TimeAwaiter await_transform(Wait w) { return {*this, w.seconds}; }
    FrameAwaiter await_transform(NextFrame) { return {*this}; }
    PredicateAwaiter await_transform(const Until& u) { return {*this, &u.predicate}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace gw
