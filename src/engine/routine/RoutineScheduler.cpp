#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

Routine::Handle Innermost(Routine::Handle h) {
  while (h.promise().nested) h = h.promise().nested;
  return h;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->name = std::move(name);
  entry->root = routine.Release();
  entry->lastRun = -1;
  Entry& ref = *entry;
  byId_.emplace(ref.id, &ref);
  entries_.push_back(std::move(entry));
  ++owner.routineCount_;
  RoutineHandle handle{ref.id};
  // Runs at once up to the first wait; a wait of one frame then lasts until the next frame.
  ResumeEntry(ref, Time::frameCount());
  return handle;
}

void RoutineScheduler::ResumeEntry(Entry& entry, std::int64_t stamp) {
  entry.lastRun = stamp;
  Entry* previous = running_;
  running_ = &entry;
  Innermost(entry.root).resume();
  running_ = previous;
  if (entry.stopped || entry.root.done()) {
    Finish(entry);
    return;
  }
  const auto& p = Innermost(entry.root).promise();
  fixedStepWaits_ += (p.wait == WaitKind::FixedStep) - (entry.wait == WaitKind::FixedStep);
  entry.wait = p.wait;
  entry.until = p.until;
}

void RoutineScheduler::Finish(Entry& entry) {
  if (!entry.root) return;
  if (running_ == &entry) {
    entry.stopped = true;  // destroyed once its resume returns
    return;
  }
  auto root = entry.root;
  entry.root = {};
  entry.stopped = true;
  if (entry.wait == WaitKind::FixedStep) --fixedStepWaits_;
  entry.wait = WaitKind::None;
  byId_.erase(entry.id);
  if (entry.owner) --const_cast<Component*>(entry.owner)->routineCount_;
  needsCompact_ = true;
  root.destroy();  // destroys nested routines with the frame
  if (walking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->root; });
  needsCompact_ = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it != byId_.end()) Finish(*it->second);
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
  if (owner.routineCount_ == 0) return;
  ++walking_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.root && e.owner == &owner && e.name == name) Finish(e);
  }
  --walking_;
  if (walking_ == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  ++walking_;
  for (std::size_t i = 0; i < entries_.size() && owner.routineCount_ > 0; ++i) {
    Entry& e = *entries_[i];
    if (e.root && e.owner == &owner) Finish(e);
  }
  --walking_;
  if (walking_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
  ++walking_;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->root) Finish(*entries_[i]);
  --walking_;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  return it != byId_.end() && !it->second->stopped;
}

void RoutineScheduler::ResumeFixedStep() {
  ++fixedSteps_;
  if (fixedStepWaits_ == 0) {
    Compact();
    return;
  }
  ++walking_;
  std::size_t n = entries_.size();  // routines started now wait for the next step
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.root || e.stopped) continue;
    if (e.wait == WaitKind::FixedStep && e.lastRun != -fixedSteps_) ResumeEntry(e, -fixedSteps_);
  }
  --walking_;
  Compact();
}

void RoutineScheduler::ResumeAfterUpdate() {
  const std::int64_t frame = Time::frameCount();
  const double now = Time::time();
  const double realNow = Time::unscaledTime();
  ++walking_;
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.root || e.stopped || e.lastRun == frame) continue;
    bool ready = false;
    switch (e.wait) {
      case WaitKind::NextFrame:
      case WaitKind::None: ready = true; break;
      case WaitKind::Seconds: ready = now >= e.until; break;
      case WaitKind::RealSeconds: ready = realNow >= e.until; break;
      case WaitKind::Until: {
        auto& condition = Innermost(e.root).promise().condition;
        ready = !condition || condition();
        break;
      }
      case WaitKind::FixedStep:
      case WaitKind::Nested: break;
    }
    if (ready) ResumeEntry(e, frame);
  }
  --walking_;
  Compact();
}

}  // namespace engine
