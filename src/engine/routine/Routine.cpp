/*
 * Moves control between a routine and the one it awaits, and records in the promise what a
 * suspended routine is waiting for. Nested routines are linked both ways through parent and
 * nested.
 */
#include "engine/routine/Routine.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

// The exception stops here: the routine goes on to its final suspend, so a routine awaiting it
// continues normally.
void Routine::promise_type::unhandled_exception() {
  failed = true;
  Log::Error("A timed routine failed with an exception and was stopped");
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  auto parent = self.promise().parent;
  if (!parent) return std::noop_coroutine();
  // The links are cleared before the parent resumes, because it may set a new wait at once.
  parent.promise().nested = {};
  parent.promise().wait = WaitKind::None;
  return parent;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) {
  handle_.promise().parent = awaiting;
  awaiting.promise().wait = WaitKind::Nested;
  awaiting.promise().nested = handle_;
  return handle_;  // the nested routine runs at once, up to its first wait
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::Seconds;
  h.promise().until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::RealSeconds;
  h.promise().until = Time::unscaledTime() + seconds;
}

}  // namespace engine
