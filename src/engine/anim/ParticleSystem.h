#pragma once
// The particle-effect stand-in: it keeps the state the game reads (playing, emitting, time
// in the cycle, duration) and a simple list of emitted particles, in world space, that a
// renderer can draw. Particles leave the object's position (within shapeRadius) along its
// up axis, spread by coneAngle, and fall with gravityModifier; every random draw goes
// through the runtime's generator.
//
// Play starts a stopped effect from the beginning (and resumes a paused one); Stop ends the
// emission and, with clear, removes the particles. A one-shot effect stops emitting after
// `duration` and stops playing once its last particle has died. Play, Stop, Pause and Clear
// reach the effects below by default, as Simulate does. Simulate advances the effect by t
// seconds and leaves it paused (the way to run an effect by hand while the game is paused).
// In templates:
//   { "type": "ParticleSystem", "duration": 1, "loop": false, "playOnAwake": true,
//     "startLifetime": 0.8, "startSpeed": 2, "startSize": 0.2, "startColor": [1, 1, 1, 1],
//     "rateOverTime": 20, "burst": 10, "maxParticles": 50 }

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/AnimationSystem.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float size = 0.1f;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem final : public AnimatedComponent {
 public:
  ParticleSystem() : AnimatedComponent(Kind::ParticleSystem, true) {}  // rests while not playing

  // Main module.
  float duration = 1;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0;
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 0.1f;
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0;  // times 9.81 downwards
  int maxParticles = 100;
  bool useUnscaledTime = false;
  // Emission and shape.
  float rateOverTime = 10;  // particles per second while emitting
  int burst = 0;            // particles at the start of every cycle
  float shapeRadius = 0;
  float coneAngle = 25;  // degrees around the object's up axis

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Simulate(float t, bool withChildren = true, bool restart = true);
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  bool IsAlive() const { return isPlaying() || !particles_.empty(); }
  float time() const { return static_cast<float>(time_); }  // seconds into the current cycle
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float scaledDt, float unscaledDt) override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <typename F>
  void ForSelfAndChildren(bool withChildren, F f);
  void SetState(State s) {
    state_ = s;
    SetResting(s != State::Playing);
  }
  void Run(double dt);  // moves particles and emits
  void EmitOne();

  State state_ = State::Stopped;
  bool emitting_ = false;
  double time_ = 0;
  double delayLeft_ = 0;
  double emitDebt_ = 0;
  bool burstDue_ = false;
  std::vector<Particle> particles_;
};

}  // namespace engine
