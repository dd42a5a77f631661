#pragma once
// The running engine: one scene, its time, wall clock, random generator, timed routines and
// the frame systems (tweens, animators, ...). Exactly one Runtime is current at a time; tests
// and the scenario runner build one, run it and tear it down, and nothing outlives it.
//
// One frame (Step), in this order:
//   1. time advances (scaled by timeScale, capped by maximumDeltaTime); the manual wall
//      clock moves by the real frame time
//   2. Start of every component enabled since the last frame (also those created by a Start)
//   3. fixed steps of 0.02 s caught up from scaled time: FixedUpdate, then routines waiting
//      for the fixed step, then FrameSystem::OnFixedStep
//   4. Update
//   5. routines (seconds, real seconds, next frame, until-condition), then
//      FrameSystem::OnAfterUpdate (tweens)
//   6. LateUpdate
//   7. destruction of everything destroyed during the frame (OnDisable, OnDestroy, freed)
//   8. FrameSystem::OnEndOfFrame
// Lists are never edited while walked: what is added during a pass takes part from the
// next pass; what is removed is skipped at once.

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

class Scene;
class RoutineScheduler;

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void OnFixedStep() {}
  virtual void OnAfterUpdate() {}
  virtual void OnEndOfFrame() {}
};

struct RuntimeOptions {
  Clock::Mode clockMode = Clock::Mode::Manual;
  DateTime clockStart = DateTime::SystemNow();
  std::uint64_t seed = 1;
};

class Runtime {
 public:
  explicit Runtime(const RuntimeOptions& options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Reached many times a frame: inline.
  static Runtime& Current() {
    assert(current_ && "no Runtime is running");
    return *current_;
  }
  static Runtime* CurrentOrNull() { return current_; }

  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  Clock& clock() { return clock_; }
  RandomGenerator& random() { return random_; }
  RoutineScheduler& routines() { return *routines_; }

  // The frame system of type T, created on first use and destroyed with the runtime.
  // Reached many times a frame: an inline look-up at a slot fixed for T before main runs.
  template <typename T>
  T& System() {
    const std::size_t slot = kSystemSlot<T>;
    if (slot < systemsBySlot_.size() && systemsBySlot_[slot]) [[likely]]
      return static_cast<T&>(*systemsBySlot_[slot]);
    return MakeSystem<T>();
  }

  // Runs one frame of realSeconds of real time.
  void Step(double realSeconds);

 private:
  void RunFixedSteps();
  static std::size_t NextSystemSlot();
  // Numbered while the program's statics are initialised, when no runtime can exist yet.
  template <typename T>
  static inline const std::size_t kSystemSlot = NextSystemSlot();
  template <typename T>
  [[gnu::noinline]] T& MakeSystem() {
    const std::size_t slot = kSystemSlot<T>;
    auto owned = std::make_unique<T>();  // may create the systems it needs first
    T& ref = *owned;
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = &ref;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (FrameSystem::*)()>) onFixedStep_.push_back(&ref);
    if constexpr (!std::is_same_v<decltype(&T::OnAfterUpdate), void (FrameSystem::*)()>) onAfterUpdate_.push_back(&ref);
    if constexpr (!std::is_same_v<decltype(&T::OnEndOfFrame), void (FrameSystem::*)()>) onEndOfFrame_.push_back(&ref);
    systemOrder_.push_back(std::move(owned));
    return ref;
  }

  static inline Runtime* current_ = nullptr;

  TimeState time_;
  Clock clock_;
  RandomGenerator random_;
  double fixedAccumulator_ = 0;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<FrameSystem*> systemsBySlot_;  // by SystemSlot<T>(); null: not made yet
  std::vector<std::unique_ptr<FrameSystem>> systemOrder_;
  // The systems whose class declares each hook, in the order they were made (as systemOrder_),
  // so a frame calls no empty hook.
  std::vector<FrameSystem*> onFixedStep_, onAfterUpdate_, onEndOfFrame_;
  std::unique_ptr<Scene> scene_;  // declared last: destroyed first, while the rest still exists
};

}  // namespace engine
