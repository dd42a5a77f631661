#pragma once
// The wall clock of the game's date-time rules (local date-time). In window mode it follows
// the machine's clock; tests and headless runs use a manual clock that moves only with the
// frames run and with explicit jumps, so that runs are repeatable.

#include "engine/time/DateTime.h"

namespace engine {

class Clock {
 public:
  enum class Mode { System, Manual };

  explicit Clock(Mode mode = Mode::Manual, DateTime start = DateTime::SystemNow());

  // The current local date-time of the running game.
  static DateTime Now();

  DateTime GetNow() const;
  Mode mode() const { return mode_; }
  // Manual mode only; in system mode these do nothing.
  void Advance(double seconds);
  void Set(DateTime now);

 private:
  Mode mode_;
  DateTime manualNow_;
};

}  // namespace engine
