#pragma once
// The animator stand-in: named states with clip lengths, parameters (float, int, bool,
// trigger), transitions on conditions or at an exit time, Play and CrossFade, and events at
// times within a clip that call back by function name. Nothing is drawn; the state is for
// the game to read. The first state added is the default, entered whenever the animator
// becomes active (deactivating it forgets the state it was in; parameters stay).
//
// Time: the current state's time advances by dt × speed × the state's speed. While a
// cross-fade runs, the current state is still the one faded from (as GetCurrentAnimatorStateInfo
// reports it) and the next is the one faded to; both advance and fire their events, and when
// the fade ends the next becomes current. normalizedTime keeps growing past 1 (its whole part
// counts the loops played); a one-shot state holds its last frame. Transitions are checked
// once per frame, before time advances, and not during a fade.
//
// An animator whose step would only move its time on (no transitions, no events in its state,
// no fade) is left out of the frames' pass and paid the frames it missed, step by step, when it
// is next read or changed, so everything read of it is as if it had been advanced each frame.
//
// In templates:
//   { "type": "Animator", "speed": 1,
//     "states": [ { "name": "Idle", "length": 1, "loop": true },
//                 { "name": "Shake", "length": 0.8, "events": [ { "time": 0.8, "function": "ShakeEnd" } ] } ],
//     "parameters": [ { "name": "Move", "type": "Trigger" } ],
//     "transitions": [ { "from": "", "to": "Move", "duration": 0.1,
//                        "conditions": [ { "parameter": "Move", "mode": "If" } ] },
//                      { "from": "Shake", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] }

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimationEvent {
  float time = 0;            // seconds into the clip
  std::string functionName;  // the listeners of this name are called
  std::string stringParameter;
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never into the state it is in)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;     // normalized time of the state faded from
  float duration = 0;     // seconds of cross-fade
};

struct AnimatorState {
  std::string name;
  std::string clip;  // the clip's name (the state's name unless given)
  float length = 0;  // seconds
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEvent> events;
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  float normalizedTime = 0;
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator final : public AnimatedComponent {
 public:
  using EventHandler = std::function<void(const AnimationEvent&)>;

  Animator() : AnimatedComponent(Kind::Animator, true) {}  // rests until it enters a state

  float speed() const { return speed_; }
  void SetSpeed(float speed) {
    PayOwed();
    speed_ = speed;
  }
  bool unscaledTime() const { return unscaledTime_; }  // plays on real time (UI animators)
  void SetUnscaledTime(bool unscaled) {
    PayOwed();
    unscaledTime_ = unscaled;
  }

  // The controller.
  // A state's clip, length, loop and speed are fixed once added; events join with AddEvent.
  const AnimatorState& AddState(std::string name, float length, bool loop = false);
  const AnimatorState& AddState(AnimatorState state);
  void AddEvent(std::string_view state, float time, std::string functionName,
                std::string stringParameter = {});
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  void AddTransition(AnimatorTransition transition);
  const AnimatorState* FindState(std::string_view name) const;
  bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
  // The length of the clip of that name, 0 when the controller has none.
  float ClipLength(std::string_view clip) const;

  // Playing. A state that does not exist is a warning and changes nothing. Layers other
  // than the base layer (0, or -1 for "the layer of the state") do not exist here.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);

  // Parameters. Setting one that was never declared is a warning; reading one answers 0.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;  // set and not yet used
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;  // empty when not fading
  bool IsInTransition(int layer = 0) const;
  const std::string& currentStateName() const;

  // Called for every event of that function name; dropped when owner (if any) is destroyed.
  void AddEventListener(std::string functionName, EventHandler handler, const Object* owner = nullptr);

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float scaledDt, float unscaledDt) override;

 private:
  friend class AnimationSystem;  // leaves it out while it only moves its time (below)
  // A playing state, with what its step and the quiet check read of the state itself.
  struct Playing {
    double time = 0;  // seconds into the state
    int state = -1;
    bool fresh = true;  // events at its start time are still due
    bool hasEvents = false;
    float speed = 1;
    float length = 0;
  };
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float value = 0;
  };
  struct Listener {
    std::string functionName;
    EventHandler handler;
    std::weak_ptr<const void> life;
    bool owned;
  };

  int IndexOf(std::string_view state) const;
  Parameter* Param(std::string_view name, AnimatorParameterType type, const char* what);
  const Parameter* FindParam(std::string_view name) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void EvaluateTransitions();
  void Enter(int state, float normalizedTime, float fadeSeconds);
  // Advances one playing state and fires the events passed; false if the state changed.
  bool Step(Playing& p, double dt);
  // The steps of these frames while idle, which only move the time on (Step's sums exactly).
  void PayFrames(const FrameDt* frames, std::size_t count);
  void AdvanceFade(double dt);  // the state faded to, and the fade itself
  // Fires the events of s passed between from and to; false if the state changed.
  bool FireEventsPassed(const AnimatorState& s, double from, double to, bool includeStart);
  void Fire(const AnimationEvent& e);
  Playing Begin(int state, double time) const;
  AnimatorStateInfo Info(const Playing& p) const;
  // While left out of the pass: the frames owed are paid before anything reads or changes it.
  void PayOwed() const {
    if (idleSlot_ >= 0) system()->PayOwed(const_cast<Animator&>(*this));
  }
  void Rejoin() {
    if (idleSlot_ >= 0) system()->Rejoin(*this);
  }
  static float NormalizedTime(const Playing& p) {
    return p.length > 0 ? static_cast<float>(p.time / p.length) : 1.0f;
  }

  // Read by each frame's step, on one cache line from speed_ on.
  alignas(64) float speed_ = 1;
  bool unscaledTime_ = false;
  // quiet_: a transition check fired nothing, and none can fire before a parameter, the
  // controller or the state changes, or the state's normalized time reaches quietUntil_.
  bool quiet_ = false;
  bool hasTransitions_ = false;
  float quietUntil_ = 0;
  float fadeDuration_ = 0;
  Playing current_;
  Playing next_;

  double fadeElapsed_ = 0;
  std::vector<AnimatorState> states_;
  std::vector<Parameter> params_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<Listener> listeners_;
  unsigned changes_ = 0;  // bumps on every state change, so events stop firing for the old one
  int idleSlot_ = -1;      // in the AnimationSystem's idle list, while left out of the pass
  std::uint64_t owedFrom_ = 0;  // the first of the pass's frames not yet paid, while idle
};

// Each frame, for every animator: inline in the animation pass. Most states have no events,
// so their step is a few instructions, kept apart from the firing.
inline bool Animator::Step(Playing& p, double dt) {
  const double from = p.time;
  const double to = from + dt * p.speed;
  const bool includeStart = p.fresh;
  p.time = std::max(from, to);
  p.fresh = false;
  if (!p.hasEvents || to < from) return true;
  return FireEventsPassed(states_[static_cast<std::size_t>(p.state)], from, to, includeStart);
}

inline void Animator::Advance(float scaledDt, float unscaledDt) {
  if (current_.state < 0) return;
  const double dt = static_cast<double>(unscaledTime_ ? unscaledDt : scaledDt) * speed_;
  const bool stillQuiet = quiet_ && NormalizedTime(current_) < quietUntil_;
  if (next_.state < 0 && hasTransitions_ && !stillQuiet) EvaluateTransitions();
  if (!Step(current_, dt)) return;
  if (next_.state >= 0) {
    AdvanceFade(dt);
  } else if (!hasTransitions_ && !current_.hasEvents && system()) {
    system()->Idle(*this);
  }
}

inline void Animator::PayFrames(const FrameDt* frames, std::size_t count) {
  if (count == 0) return;
  const double speed = speed_;
  const double stateSpeed = current_.speed;
  double time = current_.time;
  for (std::size_t i = 0; i < count; ++i) {
    const double dt = static_cast<double>(unscaledTime_ ? frames[i].unscaled : frames[i].scaled) * speed;
    time = std::max(time, time + dt * stateSpeed);
  }
  current_.time = time;
  current_.fresh = false;
}

}  // namespace engine
