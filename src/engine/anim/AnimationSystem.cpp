#include "engine/anim/AnimationSystem.h"

namespace engine {

void AnimatedComponent::OnEnable() { Runtime::Current().System<AnimationSystem>().Add(*this); }

void AnimatedComponent::OnDisable() {
  if (auto* rt = Runtime::CurrentOrNull()) rt->System<AnimationSystem>().Remove(*this);
}

void AnimationSystem::Add(AnimatedComponent& c) {
  if (c.slot_ >= 0) return;
  c.slot_ = static_cast<int>(items_.size());
  items_.push_back(&c);
}

void AnimationSystem::Remove(AnimatedComponent& c) {
  if (c.slot_ < 0) return;
  items_[static_cast<std::size_t>(c.slot_)] = nullptr;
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
    items_[out++] = c;
  }
  items_.resize(out);
  holes_ = 0;
}

void AnimationSystem::OnAfterUpdate() {
  const TimeState& time = Runtime::Current().time();
  ++walking_;
  const std::size_t n = items_.size();  // what joins during the pass moves from the next frame
  for (std::size_t i = 0; i < n; ++i)
    if (AnimatedComponent* c = items_[i]) c->Advance(time.deltaTime, time.unscaledDeltaTime);
  --walking_;
  Compact();
}

}  // namespace engine
