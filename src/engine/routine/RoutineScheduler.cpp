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
  if (entry.stopped || entry.root.done()) Finish(entry);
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
  ++walking_;
  std::size_t n = entries_.size();  // routines started now wait for the next step
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.root || e.stopped) continue;
    auto& p = Innermost(e.root).promise();
    if (p.wait == WaitKind::FixedStep && e.lastRun != -fixedSteps_) ResumeEntry(e, -fixedSteps_);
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
    auto& p = Innermost(e.root).promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::NextFrame:
      case WaitKind::None: ready = true; break;
      case WaitKind::Seconds: ready = now >= p.until; break;
      case WaitKind::RealSeconds: ready = realNow >= p.until; break;
      case WaitKind::Until: ready = !p.condition || p.condition(); break;
      case WaitKind::FixedStep:
      case WaitKind::Nested: break;
    }
    if (ready) ResumeEntry(e, frame);
  }
  --walking_;
  Compact();
}

}  // namespace engine
