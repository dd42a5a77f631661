#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning Routine that uses
// co_await on the waits below; it is started on a component and runs on the main loop:
//
//   engine::Routine Blink(Light* light) {
//     for (;;) { light->Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   StartRoutine(Blink(light), "blink");
//
// Starting runs the routine at once up to its first wait. A routine ends when its function
// returns, when it is stopped (by handle or by name), when its component is destroyed or
// when its object is deactivated. A routine that stops itself runs on to its next wait and
// ends there. `co_await OtherRoutine()` runs a nested routine to its end.
// Routines are resumed after the frame's updates (see Runtime.h for the frame order).
//
// g++ 12 destroys the temporaries of a co_await expression a second time when the routine's
// frame goes. A temporary that owns something (a lambda capturing a WeakRef, shared_ptr or
// string; an argument object) is then released twice. Name the awaitable first:
//   right: auto gone = WaitUntil([p] { return !p; }); co_await gone;
//   wrong: co_await WaitUntil([p] { return !p; });
// Awaitables built from plain values (WaitForSeconds(0.5f), NextFrame{}, a lambda that
// captures only by reference or pointer) are safe as they are.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, Until, FixedStep, Nested };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::NextFrame;
    double until = 0;                 // for Seconds / RealSeconds: the time to resume at
    std::function<bool()> condition;  // for Until
    std::coroutine_handle<promise_type> nested;  // for Nested: the inner routine
    std::coroutine_handle<promise_type> parent;  // set on a nested routine

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      // A nested routine hands control straight back to the routine that awaited it.
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    bool failed = false;
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Ownership passes to the scheduler.
  Handle Release() { auto h = handle_; handle_ = {}; return h; }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a Routine runs it as a nested routine.
  bool await_ready() const noexcept { return !handle_; }
  std::coroutine_handle<> await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::FixedStep; }
  void await_resume() const noexcept {}
};

// Identifies one started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
