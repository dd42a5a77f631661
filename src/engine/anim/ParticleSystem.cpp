/*
 * Drives a particle effect from its playback state down to the motion of single particles. Two
 * flags work together: state_ says whether time advances, emitting_ whether new particles are
 * still due, so an effect that is Playing with emitting_ false is only letting its last particles
 * die. Advance picks the scaled or unscaled step and hands it to Run, which moves and removes the
 * old particles, then emits new ones through Emit and EmitOne. Simulate calls Run directly. State
 * changes go through SetState, which also keeps the component resting whenever it is not playing.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include "engine/math/Random.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr double kGravity = 9.81;
constexpr float kPi = 3.14159265358979f;
}  // namespace

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && emitting_ && delayLeft_ <= 0;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing) return;
    // A paused effect that was still emitting skips this block and resumes with its time, delay
    // and debt intact. One whose emission had ended begins a new cycle, and particles still alive
    // are kept.
    if (ps.state_ == State::Stopped || !ps.emitting_) {
      ps.time_ = 0;
      ps.delayLeft_ = ps.startDelay;
      ps.emitDebt_ = 0;
      ps.burstDue_ = true;
      ps.emitting_ = true;
    }
    ps.SetState(State::Playing);
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& ps) {
    ps.emitting_ = false;
    // Without clear, living particles keep the current state, and a playing effect becomes Stopped
    // in Run once the last one has died.
    if (clear || ps.particles_.empty()) ps.SetState(State::Stopped);
    if (clear) ps.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing) ps.SetState(State::Paused);
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    ps.particles_.clear();
    if (!ps.emitting_ && ps.state_ == State::Playing) ps.SetState(State::Stopped);
  });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [t, restart](ParticleSystem& ps) {
    if (restart || ps.state_ == State::Stopped) {
      ps.particles_.clear();
      // Play returns early on a playing effect and only resumes a paused one, so the state must be
      // Stopped first to get a real restart. Play(false) is enough because the outer visit already
      // handles the children.
      ps.SetState(State::Stopped);
      ps.Play(false);
    }
    ps.SetState(State::Playing);
    ps.Run(std::max(0.0f, t));
    // Run may have ended the effect, and then it stays Stopped instead of becoming Paused.
    if (ps.state_ == State::Playing) ps.SetState(State::Paused);
  });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit the request is dropped, not postponed: Run has already taken it off emitDebt_.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  RandomGenerator& rng = Runtime::Current().random();
  const Transform& t = transform();
  // A direction within the cone around up, and a start point within the radius.
  const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  // The angle is drawn evenly, not the solid angle, so directions crowd toward the axis. A polar
  // angle of 0 gives local (0, 1, 0).
  const float polar = rng.Range(0.0f, spread);
  const float azimuth = rng.Range(0.0f, 2 * kPi);
  const glm::vec3 local(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
  glm::vec3 offset(0.0f);
  if (shapeRadius > 0) {
    // Points come from a cube, and those outside the unit sphere are pulled onto its surface: (1,
    // 1, 1) becomes about (0.58, 0.58, 0.58). These three draws happen only with a positive
    // radius, so changing shapeRadius from 0 shifts the sequence of the shared generator.
    offset = glm::vec3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
    if (glm::length(offset) > 1) offset = glm::normalize(offset);
    offset *= shapeRadius;
  }
  Particle p;
  p.position = t.TransformPoint(offset);
  glm::vec3 dir = t.TransformDirection(local);
  const float len = glm::length(dir);
  // Normalising makes startSpeed hold whatever length the transformed direction has; a zero
  // direction falls back to world up.
  p.velocity = (len > 0 ? dir / len : glm::vec3(0, 1, 0)) * startSpeed;
  p.color = startColor;
  p.size = startSize;
  p.lifetime = std::max(0.0001f, startLifetime);
  particles_.push_back(p);
}

void ParticleSystem::Run(double dt) {
  // Particles first, so that those born this step start where they were emitted.
  for (Particle& p : particles_) {
    p.age += static_cast<float>(dt);
    // Velocity changes before position, so the new speed already counts in this step: from rest
    // with gravityModifier 1 and dt 0.1, velocity.y becomes -0.981 and the particle drops 0.0981.
    p.velocity.y -= static_cast<float>(kGravity * gravityModifier * dt);
    p.position += p.velocity * static_cast<float>(dt);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    double left = dt;
    if (delayLeft_ > 0) {
      const double wait = std::min(delayLeft_, left);
      delayLeft_ -= wait;
      left -= wait;
    }
    // One cycle at a time, so that a long step still bursts at each cycle's start.
    for (int guard = 0; left > 0 || burstDue_; ++guard) {
      if (burstDue_) {
        Emit(burst);
        burstDue_ = false;
      }
      if (left <= 0 || guard > 1000) break;
      // The clamp matters when duration is lowered below time_ during play; the step is then 0 and
      // the cycle ends at once.
      const double cycleLeft = std::max(0.0, static_cast<double>(duration) - time_);
      const double step = std::min(left, cycleLeft);
      time_ += step;
      left -= step;
      // Fractions carry over between steps. At 10 per second and steps of 0.016, the debt grows by
      // 0.16 and reaches 1.12 on the seventh step, which emits one particle and keeps 0.12.
      emitDebt_ += step * rateOverTime;
      const int n = static_cast<int>(emitDebt_);
      emitDebt_ -= n;
      Emit(n);
      if (time_ >= duration) {
        // A loop of zero length would consume no time and spin until the guard, so it ends like a
        // one-shot.
        if (loop && duration > 0) {
          time_ = 0;
          burstDue_ = true;
        } else {
          time_ = duration;
          emitting_ = false;
          break;
        }
      }
    }
  }
  if (!emitting_ && particles_.empty() && state_ == State::Playing) SetState(State::Stopped);
}

void ParticleSystem::Advance(float scaledDt, float unscaledDt) {
  if (state_ != State::Playing) return;
  Run(useUnscaledTime ? unscaledDt : scaledDt);
}

void ParticleSystem::OnEnable() {
  AnimatedComponent::OnEnable();
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  AnimatedComponent::OnDisable();
  // Only this component is stopped, and its particles go at once, so a later Play starts from the
  // beginning.
  Stop(false, true);
}

namespace {

Component* MakeParticleSystem(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* ps = go.AddComponent<ParticleSystem>();
  // Fields are read before any hook runs, so playOnAwake is honoured as written.
  ReadField(f, "duration", ps->duration, ctx);
  ReadField(f, "loop", ps->loop, ctx);
  ReadField(f, "playOnAwake", ps->playOnAwake, ctx);
  ReadField(f, "startDelay", ps->startDelay, ctx);
  ReadField(f, "startLifetime", ps->startLifetime, ctx);
  ReadField(f, "startSpeed", ps->startSpeed, ctx);
  ReadField(f, "startSize", ps->startSize, ctx);
  ReadField(f, "startColor", ps->startColor, ctx);
  ReadField(f, "gravityModifier", ps->gravityModifier, ctx);
  ReadField(f, "maxParticles", ps->maxParticles, ctx);
  ReadField(f, "useUnscaledTime", ps->useUnscaledTime, ctx);
  ReadField(f, "rateOverTime", ps->rateOverTime, ctx);
  ReadField(f, "burst", ps->burst, ctx);
  ReadField(f, "shapeRadius", ps->shapeRadius, ctx);
  ReadField(f, "coneAngle", ps->coneAngle, ctx);
  return ps;
}

}  // namespace

SW_REGISTER_COMPONENT(ParticleSystem, MakeParticleSystem);

}  // namespace engine
