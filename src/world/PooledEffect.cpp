/*
 * Polls its particle system on every update and recycles itself on the first one that finds it
 * dead after having been alive.
 */
#include "world/PooledEffect.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

void PooledEffect::OnCreate(std::string_view poolName) {
  PoolObj::OnCreate(poolName);
  played_ = false;
}

void PooledEffect::Update() {
  auto* ps = GetComponentInChildren<engine::ParticleSystem>(true);
  if (!ps) return;
  // Without played_, an effect whose particles have not started yet would be recycled at once.
  if (ps->IsAlive()) {
    played_ = true;
  } else if (played_) {
    played_ = false;
    RecycleSelf(false);
  }
}

namespace {
engine::Component* MakePooledEffect(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<PooledEffect>();
}
}  // namespace
SW_REGISTER_COMPONENT(PooledEffect, MakePooledEffect);
