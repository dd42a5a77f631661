/*
 * Keeps time for named animations on numbered tracks and reports when they end. SetAnimation and
 * AddAnimation build an Entry through MakeEntry, then start it or queue it on its track. Advance
 * steps the tracks in turn, and StepTrack fires completions and moves on to queued entries.
 * Callbacks run in the middle of a step and may alter the tracks, so changes_ is raised by Start,
 * ClearTrack and ClearTracks, and StepTrack stops as soon as it sees a new value.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Valid tracks are 0 to 15. Since tracks_ grows to the highest index used, this also bounds its
// size.
constexpr int kMaxTracks = 16;
constexpr long long kMaxLoopsPerStep = 64;
}  // namespace

void SkeletonAnimation::AddAnimationData(std::string name, float duration) {
  for (auto& d : data_)
    if (d.name == name) {
      // A repeated name overwrites the duration. Entries already playing or queued hold their own
      // copy and keep the old one.
      d.duration = std::max(0.0f, duration);
      return;
    }
  data_.push_back({std::move(name), std::max(0.0f, duration)});
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
  return std::any_of(data_.begin(), data_.end(), [&](const AnimationData& d) { return d.name == name; });
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
  for (auto& d : data_)
    if (d.name == name) return d.duration;
  return 0;
}

bool SkeletonAnimation::MakeEntry(std::string_view name, bool loop, Entry& out) const {
  if (!HasAnimation(name)) {
    Log::Error("SkeletonAnimation: animation not found: " + std::string(name) + " (on " +
               gameObject().name() + ")");
    return false;
  }
  out.name = std::string(name);
  out.duration = AnimationDuration(name);
  // StepTrack divides by the duration of a looping entry, so a zero-length animation must be
  // played as a one-shot.
  out.loop = loop && out.duration > 0;
  return true;
}

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, bool create) {
  if (track < 0 || track >= kMaxTracks) {
    Log::Error("SkeletonAnimation: no track " + std::to_string(track));
    return nullptr;
  }
  if (static_cast<std::size_t>(track) >= tracks_.size()) {
    if (!create) return nullptr;
    // Growing the vector can move the tracks, which invalidates Track pointers and references held
    // elsewhere. A newly made track is idle, so both callers follow up with Start, and the raised
    // changes_ warns a running StepTrack.
    tracks_.resize(static_cast<std::size_t>(track) + 1);
  }
  return &tracks_[static_cast<std::size_t>(track)];
}

const SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return &tracks_[static_cast<std::size_t>(track)];
}

void SkeletonAnimation::Start(Track& t, Entry e) {
  t.current = std::move(e);
  t.playing = true;
  t.time = 0;
  t.complete = false;
  t.waitForNext = -1;
  // The queue is left alone here, because StepTrack also uses Start to move to the next queued
  // entry; SetAnimation empties it beforehand.
  ++changes_;
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop, Callback onComplete) {
  Entry e;
  if (!MakeEntry(name, loop, e)) return false;
  Track* t = TrackAt(track, true);
  if (!t) return false;
  e.onComplete = std::move(onComplete);
  // Both checks come before this point, so a bad name or track number leaves the current animation
  // and its queue as they were.
  t->queue.clear();
  Start(*t, std::move(e));
  return true;
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay, Callback onComplete) {
  Entry e;
  if (!MakeEntry(name, loop, e)) return false;
  Track* t = TrackAt(track, true);
  if (!t) return false;
  e.onComplete = std::move(onComplete);
  e.delay = std::max(0.0f, delay);
  // On an idle track the entry starts at once and its delay is not used. Queueing does not raise
  // changes_, so a completion callback can add a follow-up and the running step will still pick it
  // up.
  if (!t->playing) Start(*t, std::move(e));
  else t->queue.push_back(std::move(e));
  return true;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  // The slot is reset rather than erased, so the numbers of the other tracks stay valid.
  tracks_[static_cast<std::size_t>(track)] = Track{};
  ++changes_;
}

void SkeletonAnimation::ClearTracks() {
  tracks_.clear();
  ++changes_;
}

const std::string& SkeletonAnimation::CurrentAnimation(int track) const {
  // Gives the returned reference something lasting to point at when nothing plays.
  static const std::string none;
  const Track* t = TrackAt(track);
  return t && t->playing ? t->current.name : none;
}

float SkeletonAnimation::TrackTime(int track) const {
  const Track* t = TrackAt(track);
  return t && t->playing ? static_cast<float>(t->time) : 0.0f;
}

bool SkeletonAnimation::IsComplete(int track) const {
  const Track* t = TrackAt(track);
  return t && t->playing && t->complete;
}

bool SkeletonAnimation::IsLooping(int track) const {
  const Track* t = TrackAt(track);
  return t && t->playing && t->current.loop;
}

bool SkeletonAnimation::StepTrack(int index, double dt) {
  Track& t = tracks_[static_cast<std::size_t>(index)];
  if (!t.playing) return true;
  const unsigned mark = changes_;
  auto complete = [&](const Entry& e) {
    // Copies: the callbacks may replace the entry they belong to.
    Callback cb = e.onComplete;
    std::string name = e.name;
    if (cb) cb();
    // The counter is a member of the component, so it can be read even if the callback destroyed
    // the track; t and e must not be touched once it differs from mark.
    if (changes_ != mark) return false;
    if (onAnyComplete) onAnyComplete(name);
    return changes_ == mark;
  };
  const double from = t.time;
  const double d = t.current.duration;
  // Time is not wrapped at the end of a loop, so TrackTime keeps growing and loops are counted by
  // division.
  t.time += dt;
  if (t.current.loop) {
    // Counts the loop ends in (from, t.time]. With a duration of 1.2, going from 1.0 to 3.7 gives
    // first 1 and last 3, so three completions. An end exactly at from belonged to the previous
    // step.
    long long first = static_cast<long long>(std::floor(from / d)) + 1;
    const long long last = static_cast<long long>(std::floor(t.time / d));
    // Only the latest ends are reported after a huge step: for ends 1 to 100, first becomes 37.
    first = std::max(first, last - kMaxLoopsPerStep + 1);
    for (long long k = first; k <= last; ++k) {
      if (!complete(t.current)) return false;
      if (!t.queue.empty() && t.waitForNext < 0) t.waitForNext = t.queue.front().delay;
    }
  } else if (!t.complete && t.time >= d) {
    // Set before the callback, so IsComplete is already true inside it and the end is reported
    // once.
    t.complete = true;
    if (!complete(t.current)) return false;
    if (!t.queue.empty()) t.waitForNext = t.queue.front().delay;
    // Time past the end counts toward the wait for the queued animation.
  }
  if (t.waitForNext >= 0 && !t.queue.empty()) {
    const double end = t.current.loop ? std::floor(t.time / d) * d : d;
    const double over = t.time - end;
    if (over >= t.waitForNext) {
      Entry next = std::move(t.queue.front());
      t.queue.pop_front();
      // The next entry receives the time it should already have played. A one-shot of 0.9 with a
      // queued delay of 0.2, now at 1.2, is 0.3 past its end and hands on 0.1.
      const double carry = over - t.waitForNext;
      Start(t, std::move(next));
      // Recursing takes a fresh mark after Start raised changes_, and lets one long step pass
      // through several short queued entries.
      return StepTrack(index, carry);
    }
  }
  return true;
}

void SkeletonAnimation::Advance(float scaledDt, float unscaledDt) {
  const double dt = static_cast<double>(unscaledTime ? unscaledDt : scaledDt) * timeScale;
  // A zero or negative timeScale therefore freezes the tracks; they do not play backwards.
  if (dt <= 0) return;
  // A callback that changes a track ends that track's step; the other tracks go on.
  for (std::size_t i = 0; i < tracks_.size(); ++i) StepTrack(static_cast<int>(i), dt);
}

void SkeletonAnimation::OnEnable() {
  AnimatedComponent::OnEnable();
  // Each activation restarts track 0 and drops its queue, while other tracks keep their state.
  if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

namespace {

Component* MakeSkeletonAnimation(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* s = go.AddComponent<SkeletonAnimation>();
  auto it = f.find("animations");
  if (it != f.end()) {
    if (!it->is_object()) {
      ctx.Error("field \"animations\": expected an object of name: seconds");
    } else {
      for (auto& [name, seconds] : it->items()) {
        if (!seconds.is_number()) ctx.Error("animation \"" + name + "\": the duration must be a number");
        else s->AddAnimationData(name, seconds.get<float>());
      }
    }
  }
  ReadField(f, "startingAnimation", s->startingAnimation, ctx);
  ReadField(f, "startingLoop", s->startingLoop, ctx);
  ReadField(f, "timeScale", s->timeScale, ctx);
  ReadField(f, "unscaledTime", s->unscaledTime, ctx);
  // Checked after the animations are loaded. The component is still returned; on activation
  // SetAnimation would log the unknown name and start nothing.
  if (!s->startingAnimation.empty() && !s->HasAnimation(s->startingAnimation))
    ctx.Error("startingAnimation \"" + s->startingAnimation + "\" is not among the animations");
  return s;
}

}  // namespace

SW_REGISTER_COMPONENT(SkeletonAnimation, MakeSkeletonAnimation);

}  // namespace engine
