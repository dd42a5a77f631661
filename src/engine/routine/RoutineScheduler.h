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
    std::int64_t lastRun;  // frame (or fixed step) of the last resume, to wait at least one
    bool stopped = false;
    // The innermost routine's wait as its last resume left it (only a resume changes it),
    // so the frame's pass reads the entry, not the coroutine frames.
    WaitKind wait = WaitKind::NextFrame;
    double until = 0;
  };

  void ResumeEntry(Entry& entry, std::int64_t stamp);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::uint64_t, Entry*> byId_;
  std::uint64_t nextId_ = 1;
  Entry* running_ = nullptr;
  std::int64_t fixedSteps_ = 0;
  int fixedStepWaits_ = 0;  // live entries waiting for the fixed step
  bool needsCompact_ = false;
  int walking_ = 0;
};

}  // namespace engine
