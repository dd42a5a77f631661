#include "engine/anim/AnimationSystem.h"

#include <bit>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

namespace engine {

namespace {
// Frames kept for the idle animators before they are all paid up.
constexpr std::size_t kFramesKept = 256;
}  // namespace

AnimatedComponent::~AnimatedComponent() {
  if (system_) system_->Remove(*this);
}

void AnimatedComponent::OnEnable() { Runtime::Current().System<AnimationSystem>().Add(*this); }

void AnimatedComponent::OnDisable() {
  if (system_) system_->Remove(*this);
}

void AnimatedComponent::SetResting(bool resting) {
  resting_ = resting;
  if (system_) system_->SetAwake(static_cast<std::size_t>(slot_), !resting);
}

AnimationSystem::~AnimationSystem() {
  for (Animator* a : idle_) a->idleSlot_ = -1;
  // A component disabled after this (a teardown that outlives the systems) finds none.
  for (AnimatedComponent* c : items_)
    if (c) {
      c->system_ = nullptr;
      c->slot_ = -1;
    }
}

void AnimationSystem::Add(AnimatedComponent& c) {
  if (c.slot_ >= 0) return;
  c.system_ = this;
  const std::size_t slot = items_.size();
  c.slot_ = static_cast<int>(slot);
  items_.push_back(&c);
  kinds_.push_back(c.kind_);
  awake_.resize((items_.size() + 63) / 64, 0);
  SetAwake(slot, !c.resting_);
}

void AnimationSystem::Remove(AnimatedComponent& c) {
  if (c.slot_ < 0) return;
  if (c.kind_ == Kind::Animator && static_cast<Animator&>(c).idleSlot_ >= 0) LeaveIdle(static_cast<Animator&>(c));
  const std::size_t slot = static_cast<std::size_t>(c.slot_);
  items_[slot] = nullptr;
  SetAwake(slot, false);
  c.system_ = nullptr;
  c.slot_ = -1;
  ++holes_;
  Compact();
}

void AnimationSystem::Compact() {
  if (walking_ > 0 || holes_ == 0) return;
  std::size_t out = 0;
  for (AnimatedComponent* c : items_) {
    if (!c) continue;
    c->slot_ = static_cast<int>(out);
    items_[out] = c;
    kinds_[out++] = c->kind_;
  }
  items_.resize(out);
  kinds_.resize(out);
  awake_.assign((out + 63) / 64, 0);
  for (std::size_t i = 0; i < out; ++i) SetAwake(i, !items_[i]->resting_);
  holes_ = 0;
}

void AnimationSystem::Idle(Animator& a) {
  a.idleSlot_ = static_cast<int>(idle_.size());
  idle_.push_back(&a);
  a.owedFrom_ = passes_;  // it has had this pass's step
  a.SetResting(true);
}

void AnimationSystem::PayOwed(Animator& a) {
  // Mid-pass, one the walk has not reached yet is not owed this pass's frame.
  const std::uint64_t end = walking_ > 0 && at_ < static_cast<std::size_t>(a.slot_) ? passes_ - 1 : passes_;
  if (end <= a.owedFrom_) return;
  a.PayFrames(frames_.data() + (a.owedFrom_ - framesBase_), static_cast<std::size_t>(end - a.owedFrom_));
  a.owedFrom_ = end;
}

void AnimationSystem::Rejoin(Animator& a) {
  PayOwed(a);
  LeaveIdle(a);
  a.SetResting(false);
}

void AnimationSystem::LeaveIdle(Animator& a) {
  const std::size_t i = static_cast<std::size_t>(a.idleSlot_);
  idle_[i] = idle_.back();
  idle_[i]->idleSlot_ = static_cast<int>(i);
  idle_.pop_back();
  a.idleSlot_ = -1;
}

void AnimationSystem::PayAllOwed() {
  for (Animator* a : idle_) PayOwed(*a);
  frames_.clear();
  framesBase_ = passes_;
}

void AnimationSystem::OnAfterUpdate() {
  const TimeState& time = Runtime::Current().time();
  if (frames_.size() >= kFramesKept) PayAllOwed();
  frames_.push_back({time.deltaTime, time.unscaledDeltaTime});
  ++passes_;
  ++walking_;
  const std::size_t n = items_.size();  // what joins during the pass moves from the next frame
  for (std::size_t i = 0; i < n; ++i) {
    // The bits are read afresh at each step: an Advance may wake or rest those after it.
    const std::uint64_t ahead = awake_[i >> 6] >> (i & 63);
    if (!ahead) {
      i |= 63;
      continue;
    }
    i += static_cast<std::size_t>(std::countr_zero(ahead));
    if (i >= n) break;
    AnimatedComponent* c = items_[i];
    at_ = i;
    switch (kinds_[i]) {
      case Kind::Animator: static_cast<Animator*>(c)->Advance(time.deltaTime, time.unscaledDeltaTime); break;
      case Kind::ParticleSystem:
        static_cast<ParticleSystem*>(c)->Advance(time.deltaTime, time.unscaledDeltaTime);
        break;
      case Kind::Other: c->Advance(time.deltaTime, time.unscaledDeltaTime); break;
    }
  }
  --walking_;
  Compact();
}

}  // namespace engine
