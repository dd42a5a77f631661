/*
 * Builds a timeline of tweens and timed callbacks, then plays it as one tween. Everything is
 * placed before the start, in seconds, and length_ also sets the duration. During play, Apply
 * turns the eased fraction into a playhead time, moves the tweens it has reached through
 * GotoPosition, then fires the callbacks passed since the previous playhead.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence::Sequence() : ChainedTween<Sequence>(0.0f) {
  Tween::SetEase(Ease::Linear);
  holdsTweens_ = true;
}

bool Sequence::CanAdd(const Tween* tween) const {
  if (started_ || killed_) {
    Log::Warning("Sequence: tweens are added before the sequence starts");
    return false;
  }
  if (!tween || tween == this) return false;
  if (tween->killed_ || tween->parent_ || tween->started_ || tween->pos_ > 0 ||
      tween->manager_ != manager_) {
    Log::Warning("Sequence: only a fresh tween can join a sequence");
    return false;
  }
  // An ancestor of this sequence cannot join it, or the two would own each other in a ring.
  for (const Tween* p = parent_; p; p = p->parent_)
    if (p == tween) return false;
  return true;
}

// Ownership moves here from the manager; a refused tween is left with the manager.
void Sequence::Place(Tween* tween, double at) {
  if (!CanAdd(tween)) return;
  if (tween->EffectiveLoops() < 0) {
    Log::Warning("Sequence: an endless tween inside a sequence plays once");
    // An endless tween has an infinite span, which would make length_ infinite too.
    tween->loops_ = 1;
  }
  std::unique_ptr<Tween> owned = manager_->Release(*tween);
  tween->parent_ = this;
  at = std::max(0.0, at);
  lastStart_ = at;
  // The span counts delay and loops: a tween with delay 0.1 and two loops of 0.5, placed at 1.0,
  // ends at 2.1.
  length_ = std::max(length_, at + tween->TotalSpan());
  SetDurationInternal(static_cast<float>(length_));
  items_.push_back({std::move(owned), at});
}

Sequence* Sequence::Append(Tween* tween) {
  Place(tween, length_);
  return this;
}

Sequence* Sequence::Join(Tween* tween) {
  Place(tween, lastStart_);
  return this;
}

Sequence* Sequence::Insert(float at, Tween* tween) {
  Place(tween, at);
  return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
  if (started_) return this;
  // A Join after this starts together with the gap, not after it.
  lastStart_ = length_;
  length_ += std::max(0.0f, seconds);
  SetDurationInternal(static_cast<float>(length_));
  return this;
}

Sequence* Sequence::AppendCallback(Callback callback) {
  return InsertCallback(static_cast<float>(length_), std::move(callback));
}

Sequence* Sequence::InsertCallback(float at, Callback callback) {
  if (started_) return this;
  double when = std::max(0.0, static_cast<double>(at));
  lastStart_ = when;
  length_ = std::max(length_, when);
  SetDurationInternal(static_cast<float>(length_));
  // Kept in time order; equal times keep the order they were added in.
  auto it = std::upper_bound(cues_.begin(), cues_.end(), when,
                             [](double t, const Cue& c) { return t < c.at; });
  cues_.insert(it, Cue{when, std::move(callback)});
  return this;
}

void Sequence::Apply(float eased) {
  const double to = static_cast<double>(eased) * length_;
  const double from = playhead_;
  playhead_ = to;
  if (to >= from) {
    for (auto& item : items_) {
      Tween& t = *item.tween;
      const double raw = to - item.start;
      // Not reached yet: it stays unstarted so that it captures its start value only when the
      // playhead arrives.
      if (raw < 0 && !t.started_) continue;
      const double local = std::clamp(raw, 0.0, t.TotalSpan());
      if (t.started_ && local == t.pos_) continue;
      t.GotoPosition(local);
      if (Halted()) return;
    }
    for (std::size_t i = 0; i < cues_.size(); ++i) {
      // A step covers from < at <= to: going from 0.2 to 0.5 fires a cue at 0.5 now and not again
      // in the next step.
      if (cues_[i].at <= from || cues_[i].at > to) continue;
      if (cues_[i].callback) cues_[i].callback();
      if (Halted()) return;
    }
    return;
  }
  // Backwards: later tweens first, so that the earliest one's start value is what remains.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    Tween& t = *it->tween;
    if (!t.started_) continue;
    const double local = std::clamp(to - it->start, 0.0, t.TotalSpan());
    if (local == t.pos_) continue;
    t.GotoPosition(local);
    if (Halted()) return;
  }
  // Before the start again, so that cues at 0 fire on the next way forward.
  if (to <= 0) playhead_ = -1;
}

// Runs between restart loops: started tweens go back to 0, the last added first, and no cue fires.
void Sequence::RestartLoop() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    Tween& t = *it->tween;
    if (!t.started_) continue;
    t.GotoPosition(0);
    if (Halted()) return;
  }
  playhead_ = -1;
}

bool Sequence::TargetsAlive() const {
  if (!Tween::TargetsAlive()) return false;
  for (auto& item : items_)
    if (!item.tween->TargetsAlive()) return false;
  return true;
}

bool Sequence::InvolvesTarget(const void* key) const {
  if (Tween::InvolvesTarget(key)) return true;
  for (auto& item : items_)
    if (item.tween->InvolvesTarget(key)) return true;
  return false;
}

}  // namespace engine

