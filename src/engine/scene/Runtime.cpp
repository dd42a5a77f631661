#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

Runtime::Runtime(const RuntimeOptions& options)
    : clock_(options.clockMode, options.clockStart),
      random_(options.seed),
      routines_(std::make_unique<RoutineScheduler>()) {
  assert(current_ == nullptr && "only one Runtime at a time");
  current_ = this;
  scene_ = std::make_unique<Scene>();
}

Runtime::~Runtime() {
  // Objects first (their OnDestroy may still use routines, systems and time), then the rest.
  scene_->Clear();
  routines_->StopAll();
  // Newest first. A system that reaches for another while it goes (a queued callback's
  // destructor, say) must not find one already freed: the lookup is emptied first, so it
  // gets a fresh one, which goes in the second round.
  for (int round = 0; round < 2; ++round) {
    auto systems = std::move(systemOrder_);
    systemOrder_.clear();
    systemsBySlot_.clear();
    onFixedStep_.clear();
    onAfterUpdate_.clear();
    onEndOfFrame_.clear();
    while (!systems.empty()) systems.pop_back();
  }
  scene_.reset();
  current_ = nullptr;
}

std::size_t Runtime::NextSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

void Runtime::Step(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  const float real = static_cast<float>(realSeconds);
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += realSeconds;
  const float scaled = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;
  ++time_.frameCount;
  clock_.Advance(realSeconds);

  scene_->RunStarts();
  fixedAccumulator_ += scaled;
  RunFixedSteps();
  scene_->RunUpdate();
  routines_->ResumeAfterUpdate();
  for (std::size_t i = 0; i < onAfterUpdate_.size(); ++i) onAfterUpdate_[i]->OnAfterUpdate();
  scene_->RunLateUpdate();
  scene_->FlushDestroyed();
  for (std::size_t i = 0; i < onEndOfFrame_.size(); ++i) onEndOfFrame_[i]->OnEndOfFrame();
}

void Runtime::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  // A tiny tolerance keeps 1/60 s frames from drifting a step late through rounding.
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    scene_->RunFixedUpdate();
    routines_->ResumeFixedStep();
    for (std::size_t i = 0; i < onFixedStep_.size(); ++i) onFixedStep_[i]->OnFixedStep();
    time_.inFixedStep = false;
  }
}

}  // namespace engine
