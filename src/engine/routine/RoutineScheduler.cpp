/*
 * Resumes the coroutines of components once their waits are over. Start runs a routine straight
 * away, ResumeEntry then copies what it waits for into waits_, and the two passes compare those
 * records with the step, frame or clock to choose what to resume. Finish ends a routine but leaves
 * a hole in entries_ and waits_, which share one index, and Compact closes it later.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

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
  entry->slot = entries_.size();
  Entry& ref = *entry;
  byId_.emplace(ref.id, &ref);
  entries_.push_back(std::move(entry));
  waits_.emplace_back();
  ++owner.routineCount_;
  // Copied out before the resume: a routine that ends without waiting has its entry freed there
  // when no walk is under way.
  RoutineHandle handle{ref.id};
  // Runs at once up to the first wait; a wait of one frame then lasts until the next frame.
  ResumeEntry(ref, Time::frameCount());
  return handle;
}

void RoutineScheduler::ResumeEntry(Entry& entry, std::int64_t stamp) {
  waits_[entry.slot].lastRun = stamp;
  Entry* previous = running_;
  running_ = &entry;
  Innermost(entry.root).resume();
  running_ = previous;
  if (entry.stopped || entry.root.done()) {
    Finish(entry);
    return;
  }
  const auto& p = Innermost(entry.root).promise();
  Wait& w = waits_[entry.slot];  // the resume may have started routines, moving waits_
  // w.kind still holds the old wait here, so this has to come before SetWait: going from NextFrame
  // to FixedStep adds 1, staying on FixedStep adds 0, leaving it adds -1.
  fixedStepWaits_ += (p.wait == WaitKind::FixedStep) - (w.kind == WaitKind::FixedStep);
  SetWait(w, p.wait, p.until);
}

void RoutineScheduler::SetWait(Wait& w, WaitKind kind, double until) {
  w.kind = kind;
  w.always = kind == WaitKind::NextFrame || kind == WaitKind::None || kind == WaitKind::Until;
  w.real = kind == WaitKind::RealSeconds;
  const bool timed = kind == WaitKind::Seconds || kind == WaitKind::RealSeconds;
  w.due = timed ? until : std::numeric_limits<double>::quiet_NaN();
}

void RoutineScheduler::Finish(Entry& entry) {
  if (!entry.root) return;
  if (running_ == &entry) {
    entry.stopped = true;  // destroyed once its resume returns
    return;
  }
  // The entry is closed before the frame is destroyed, because destructors in the frame may call
  // the scheduler; they then find the id gone, and a second Finish returns at once.
  auto root = entry.root;
  entry.root = {};
  entry.stopped = true;
  Wait& w = waits_[entry.slot];
  if (w.kind == WaitKind::FixedStep) --fixedStepWaits_;
  SetWait(w, WaitKind::Nested, 0);  // never resumed again
  byId_.erase(entry.id);
  if (entry.owner) --const_cast<Component*>(entry.owner)->routineCount_;
  needsCompact_ = true;
  root.destroy();  // destroys nested routines with the frame
  // A walk still needs its indices and entries, so it compacts after its loop instead.
  if (walking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i]->root) continue;
    if (out != i) {
      entries_[out] = std::move(entries_[i]);
      waits_[out] = waits_[i];
    }
    // With a hole at 1, entry 2 moves to 1 and gets slot 1; ResumeEntry relies on this to find its
    // wait again after a resume that compacted.
    entries_[out]->slot = out;
    ++out;
  }
  entries_.resize(out);
  waits_.resize(out);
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
  // A routine stopped from within its own resume stays in byId_ until that returns, yet no longer
  // counts as running.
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
    const Wait& w = waits_[i];
    if (w.kind != WaitKind::FixedStep || w.lastRun == -fixedSteps_) continue;
    Entry& e = *entries_[i];
    // Steps are stamped negative, so that step 5 (-5) is not mistaken for frame 5.
    if (!e.stopped) ResumeEntry(e, -fixedSteps_);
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
    const Wait& w = waits_[i];  // read afresh: a resume may stop others, or move waits_
    // Written as a negated >= so that a NaN due, which fails >= and < alike, is skipped; turned
    // into < it would let those through. With due at 2.5, a clock at 2.4 passes by and one at 2.5
    // resumes.
    if (!w.always && !((w.real ? realNow : now) >= w.due)) continue;
    if (w.lastRun == frame) continue;
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (w.kind == WaitKind::Until) {
      auto& condition = Innermost(e.root).promise().condition;
      if (condition && !condition()) continue;
    }
    ResumeEntry(e, frame);
  }
  --walking_;
  Compact();
}

}  // namespace engine
