#pragma once
// Runs the timed routines of the scene's components (see Routine.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine, std::string name);
  void Stop(RoutineHandle handle);
  void StopNamed(const Component& owner, std::string_view name);
  void StopAllOf(const Component& owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t count() const { return byId_.size(); }

  // Frame phases.
  void ResumeFixedStep();
  void ResumeAfterUpdate();

 private:
  struct Entry {
    std::uint64_t id;
    const Component* owner;
    std::string name;
    Routine::Handle root;
    std::size_t slot;  // index in entries_ and waits_
    bool stopped = false;
  };
  // What the passes read of an entry: the innermost routine's wait as its last resume left it
  // (only a resume changes it), kept side by side, so that a pass goes by waiting routines
  // without touching their entries or coroutine frames. The frame's pass resumes one whose
  // last resume was in an earlier frame and that waits `always` or whose clock has reached
  // `due` (NaN: never, as for a fixed step, a nested routine or one that ended).
  struct Wait {
    std::int64_t lastRun = -1;  // frame (or fixed step) of the last resume, to wait at least one
    double due = 0;
    WaitKind kind = WaitKind::NextFrame;
    bool always = true;  // the next frame, or a condition to ask
    bool real = false;   // due is in real seconds
  };

  void ResumeEntry(Entry& entry, std::int64_t stamp);
  static void SetWait(Wait& w, WaitKind kind, double until);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Wait> waits_;  // waits_[i] belongs to entries_[i]
  std::unordered_map<std::uint64_t, Entry*> byId_;
  std::uint64_t nextId_ = 1;
  Entry* running_ = nullptr;
  std::int64_t fixedSteps_ = 0;
  int fixedStepWaits_ = 0;  // live entries waiting for the fixed step
  bool needsCompact_ = false;
  int walking_ = 0;
};

}  // namespace engine
