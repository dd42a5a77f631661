#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() {
  if (routineCount_ > 0) {
    if (auto* rt = Runtime::CurrentOrNull()) rt->routines().StopAllOf(*this);
  }
}

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy() && !destroying_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->scene().UpdateLive(this);
}

// Told apart here, so that waking an awake hook (say, on every new piece of work) reads nothing
// but the component. Before the component is on an object it is in no list yet.
void Component::SleepHook(FrameHookId hook) {
  if (IsHookAsleep(hook)) return;
  if (gameObject_) gameObject_->scene().SetHookAsleep(this, static_cast<int>(hook), true);
  else asleep_ = static_cast<unsigned char>(asleep_ | 1u << static_cast<int>(hook));
}

void Component::WakeHook(FrameHookId hook) {
  if (!IsHookAsleep(hook)) return;
  if (gameObject_) gameObject_->scene().SetHookAsleep(this, static_cast<int>(hook), false);
  else asleep_ = static_cast<unsigned char>(asleep_ & ~(1u << static_cast<int>(hook)));
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  if (!gameObject_->activeInHierarchy() || destroying_ || gameObject_->IsDestroying()) {
    Log::Warning("Routine \"" + name + "\" not started: object \"" + gameObject_->name() +
                 "\" is inactive or being destroyed");
    return {};
  }
  return Runtime::Current().routines().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) { Runtime::Current().routines().Stop(handle); }

void Component::StopRoutine(std::string_view name) {
  Runtime::Current().routines().StopNamed(*this, name);
}

void Component::StopAllRoutines() { Runtime::Current().routines().StopAllOf(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return Runtime::Current().routines().IsRunning(handle);
}

}  // namespace engine
