/*
 * Answers the date-time from the machine or from a stored moment, by mode; the static Now asks the
 * current Runtime's clock and falls back on the machine's when there is none.
 */
#include "engine/time/Clock.h"

#include "engine/scene/Runtime.h"

namespace engine {

Clock::Clock(Mode mode, DateTime start) : mode_(mode), manualNow_(start) {}

DateTime Clock::Now() {
  if (auto* rt = Runtime::CurrentOrNull()) return rt->clock().GetNow();
  return DateTime::SystemNow();
}

DateTime Clock::GetNow() const { return mode_ == Mode::System ? DateTime::SystemNow() : manualNow_; }

void Clock::Advance(double seconds) {
  if (mode_ == Mode::Manual) manualNow_ = manualNow_.AddSeconds(seconds);
}

void Clock::Set(DateTime now) {
  if (mode_ == Mode::Manual) manualNow_ = now;
}

}  // namespace engine
