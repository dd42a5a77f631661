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

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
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

  static Runtime& Current();
  static Runtime* CurrentOrNull();

  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  Clock& clock() { return clock_; }
  RandomGenerator& random() { return random_; }
  RoutineScheduler& routines() { return *routines_; }

  // The frame system of type T, created on first use and destroyed with the runtime.
  template <typename T>
  T& System() {
    auto it = systems_.find(typeid(T));
    if (it == systems_.end()) {
      auto owned = std::make_unique<T>();
      T& ref = *owned;
      systems_.emplace(typeid(T), systemOrder_.size());
      systemOrder_.push_back(std::move(owned));
      return ref;
    }
    return static_cast<T&>(*systemOrder_[it->second]);
  }

  // Runs one frame of realSeconds of real time.
  void Step(double realSeconds);

 private:
  void RunFixedSteps();

  TimeState time_;
  Clock clock_;
  RandomGenerator random_;
  double fixedAccumulator_ = 0;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unordered_map<std::type_index, std::size_t> systems_;
  std::vector<std::unique_ptr<FrameSystem>> systemOrder_;
  std::unique_ptr<Scene> scene_;  // declared last: destroyed first, while the rest still exists
};

}  // namespace engine
