/*
 * Times a one-shot effect until its object can be destroyed, and steps effects by hand while game
 * time stands still. Both work per frame in Update.
 */
#include "core/ParticleHelpers.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void AutoDestroyPS::OnEnable() { elapsed_ = 0; }

void AutoDestroyPS::Update() {
  auto* ps = GetComponent<engine::ParticleSystem>();
  if (!ps) return;
  // Counts on the same clock as the effect, so an effect on scaled time does not age while the
  // time scale is 0.
  elapsed_ += ps->useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (elapsed_ >= ps->duration) engine::GameObject::Destroy(&gameObject());
}

void PSHelper::Update() {
  if (engine::Time::timeScale() > 0) {
    // Time runs again: what was advanced by hand goes on by itself.
    for (auto& ref : held_)
      if (engine::ParticleSystem* ps = ref.Get(); ps && ps->isPaused()) ps->Play(false);
    held_.clear();
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>()) {
    // Membership in held_ keeps an effect advancing even if it no longer reports playing after
    // being simulated by hand. It is also what lets the first branch resume only effects that were
    // handled here.
    const bool held = std::any_of(held_.begin(), held_.end(), [ps](const auto& r) { return r.Get() == ps; });
    if (!ps->isPlaying() && !held) continue;  // a stopped effect stays stopped
    ps->Simulate(dt, false, false);
    if (!held) held_.emplace_back(ps);
  }
}

namespace {
engine::Component* MakeAutoDestroyPS(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<AutoDestroyPS>();
}
engine::Component* MakePSHelper(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<PSHelper>();
}
}  // namespace

SW_REGISTER_COMPONENT(AutoDestroyPS, MakeAutoDestroyPS);
SW_REGISTER_COMPONENT(PSHelper, MakePSHelper);
