/*
 * Passes a component's requests on to its scene and to the runtime's routine scheduler. The
 * enabled flag and the sleep bits are stored here first and then reported to the scene, whose
 * per-frame lists depend on them.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() {
  if (routineCount_ > 0) {
    // Entries hold a plain pointer to their owner, so they have to end before it goes.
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
  if (!IsHookAsleep(hook)) SetHookAsleep(hook, true);
}

void Component::WakeHook(FrameHookId hook) {
  if (IsHookAsleep(hook)) SetHookAsleep(hook, false);
}

void Component::SetHookAsleep(FrameHookId hook, bool asleep) {
  const int which = static_cast<int>(hook);
  const unsigned bit = 1u << which;
  // For Update the bit is 2: an asleep_ of 4 becomes 6 on sleeping and 4 again on waking.
  asleep_ = static_cast<unsigned char>(asleep ? asleep_ | bit : asleep_ & ~bit);
  if (gameObject_) gameObject_->scene().RefreshCall(this, which);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  // The enabled flag is not asked, so a disabled component on an active object can start routines.
  if (!gameObject_->activeInHierarchy() || destroying_ || gameObject_->IsDestroying()) {
    Log::Warning("Routine \"" + name + "\" not started: object \"" + gameObject_->name() +
                 "\" is inactive or being destroyed");
    return {};
  }
  return Runtime::Current().routines().Start(*this, std::move(routine), std::move(name));
}

// Goes by id alone, so a handle from another component works too; the id of an ended routine is no
// longer found and nothing happens.
void Component::StopRoutine(RoutineHandle handle) { Runtime::Current().routines().Stop(handle); }

void Component::StopRoutine(std::string_view name) {
  Runtime::Current().routines().StopNamed(*this, name);
}

void Component::StopAllRoutines() { Runtime::Current().routines().StopAllOf(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return Runtime::Current().routines().IsRunning(handle);
}

}  // namespace engine
