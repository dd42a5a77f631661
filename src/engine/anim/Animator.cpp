/*
 * Runs a small state machine over named, timed states. The controller is built through the Add
 * methods, by hand or from a template in MakeAnimator; each frame Advance then checks the
 * transitions, steps the playing state and fires the events it passed. Every switch of state by
 * Play, CrossFade or a transition goes through Enter, which bumps changes_ so that an event walk
 * still running for the old state stops. Whatever could let a transition fire must clear quiet_,
 * and whatever alters the playing state or the transitions must first call Rejoin, since an idle
 * animator still owes frames.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A long frame on a short looping clip fires the events of at most this many loops.
constexpr long long kMaxLoopsPerStep = 64;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}
}  // namespace

// ---- controller --------------------------------------------------------------------------

const AnimatorState& Animator::AddState(std::string name, float length, bool loop) {
  AnimatorState s;
  // Copied here because the next line moves name away.
  s.clip = name;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  return AddState(std::move(s));
}

const AnimatorState& Animator::AddState(AnimatorState s) {
  s.length = std::max(0.0f, s.length);
  // FireEventsPassed divides by the length of a looping state, so one of zero length must not
  // loop.
  s.loop = s.loop && s.length > 0;
  for (AnimationEvent& e : s.events) e.time = std::max(0.0f, e.time);
  // Events fire in list order; the stable sort keeps those of equal time in the order given, and
  // AddEvent's search relies on the list being sorted.
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  states_.push_back(std::move(s));
  // A transition passed over because its target did not exist may be able to fire now.
  quiet_ = false;
  // The first state added is the default. When the animator is not active yet, OnEnable enters it
  // instead.
  if (states_.size() == 1 && isActiveAndEnabled()) Enter(0, 0, 0);
  // The reference holds only until the next AddState, which may move the vector.
  return states_.back();
}

void Animator::AddEvent(std::string_view state, float time, std::string functionName,
                        std::string stringParameter) {
  int i = IndexOf(state);
  if (i < 0) {
    Log::Warning("Animator: no state \"" + std::string(state) + "\" for the event \"" + functionName + "\"");
    return;
  }
  Rejoin();  // its state may gain an event
  auto& events = states_[static_cast<std::size_t>(i)].events;
  AnimationEvent e{std::max(0.0f, time), std::move(functionName), std::move(stringParameter)};
  // Goes in after events of the same time, the same order the stable sort in AddState gives.
  auto it = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(it, std::move(e));
  // hasEvents was copied when the state began. Without this, Step would go on skipping the events
  // of a state that had none until now.
  for (Playing* p : {&current_, &next_})
    if (p->state == i) p->hasEvents = true;
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  quiet_ = false;
  // Declaring a name again replaces its type and value in place, so a name occurs only once in the
  // list.
  for (auto& p : params_)
    if (p.name == name) {
      p.type = type;
      p.value = defaultValue;
      return;
    }
  params_.push_back({std::move(name), type, type == AnimatorParameterType::Trigger ? 0 : defaultValue});
}

void Animator::AddTransition(AnimatorTransition transition) {
  // Only an animator without transitions may idle, so it is paid its frames and goes back into the
  // pass before it gains one.
  Rejoin();
  transitions_.push_back(std::move(transition));
  hasTransitions_ = true;
  quiet_ = false;
}

// With duplicate names the first state added wins; the later one cannot be reached by name.
int Animator::IndexOf(std::string_view state) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) return static_cast<int>(i);
  return -1;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &states_[static_cast<std::size_t>(i)];
}

float Animator::ClipLength(std::string_view clip) const {
  for (const auto& s : states_)
    if (s.clip == clip) return s.length;
  return 0;
}

// ---- playing -----------------------------------------------------------------------------

void Animator::Enter(int state, float normalizedTime, float fadeSeconds) {
  Rejoin();  // a fade goes on from the current state's time
  // Normalized time becomes seconds: 0.5 into a state of 2 seconds starts at 1. A state of zero
  // length starts at 0 whatever is asked.
  const double start = static_cast<double>(normalizedTime) * states_[static_cast<std::size_t>(state)].length;
  // Tells a FireEventsPassed further up the call stack, whose handler led here, that its state has
  // been replaced.
  ++changes_;
  quiet_ = false;
  // The animator rests from construction and after OnDisable; from here on it has something to
  // advance.
  SetResting(false);
  // With no current state there is nothing to fade from, so even a CrossFade switches at once.
  if (fadeSeconds <= 0 || current_.state < 0) {
    current_ = Begin(state, start);
    // A direct switch also drops a fade that was under way.
    next_.state = -1;
    return;
  }
  // During a fade this replaces the state being faded to. The state faded from stays current, and
  // the fade time starts over.
  next_ = Begin(state, start);
  fadeDuration_ = fadeSeconds;
  fadeElapsed_ = 0;
}

Animator::Playing Animator::Begin(int state, double time) const {
  const AnimatorState& s = states_[static_cast<std::size_t>(state)];
  // Speed, length and the presence of events are copied so that the frame's step need not look
  // into states_. The true is fresh: events exactly at the start time are still due on the first
  // step.
  return {time, state, true, !s.events.empty(), s.speed, s.length};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  // Both 0 and -1 mean the base layer and pass.
  if (layer > 0) {
    Log::Warning("Animator: only the base layer exists (asked for layer " + std::to_string(layer) + ")");
    return;
  }
  int i = IndexOf(state);
  if (i < 0) {
    Log::Warning("Animator: no state \"" + std::string(state) + "\" on " + gameObject().name());
    return;
  }
  Enter(i, normalizedTime, seconds);
}

void Animator::OnEnable() {
  AnimatedComponent::OnEnable();
  // A state entered by Play while the animator was disabled is kept. With no states at all it
  // stays resting until AddState enters the first.
  if (current_.state < 0 && !states_.empty()) Enter(0, 0, 0);
}

void Animator::OnDisable() {
  // Leaves the pass and the idle list without paying the owed frames; they no longer matter, as
  // the state they belong to is forgotten below.
  AnimatedComponent::OnDisable();
  // Back in the default state when it becomes active again.
  current_.state = -1;
  next_.state = -1;
  SetResting(true);
}

// ---- parameters --------------------------------------------------------------------------

Animator::Parameter* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) {
  quiet_ = false;  // a value is about to change
  // Name and type must both match here, while the getters other than GetTrigger look at the name
  // alone: SetBool on an Int parameter warns and changes nothing, but GetBool on it tells whether
  // it is nonzero.
  for (auto& p : params_)
    if (p.name == name && p.type == type) return &p;
  Log::Warning(std::string("Animator: no ") + TypeName(type) + " parameter \"" + std::string(name) +
               "\" to " + what + " on " + gameObject().name());
  return nullptr;
}

const Animator::Parameter* Animator::FindParam(std::string_view name) const {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  // Stays set until a transition that names it in its conditions fires, or until ResetTrigger.
  if (auto* p = Param(name, AnimatorParameterType::Trigger, "set")) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = Param(name, AnimatorParameterType::Trigger, "reset")) p->value = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
  auto* p = FindParam(name);
  return p && p->type == AnimatorParameterType::Trigger && p->value != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = Param(name, AnimatorParameterType::Bool, "set")) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  auto* p = FindParam(name);
  return p && p->value != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = Param(name, AnimatorParameterType::Int, "set")) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  auto* p = FindParam(name);
  // Cuts off toward zero, so a Float parameter of 2.7 reads as 2.
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = Param(name, AnimatorParameterType::Float, "set")) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
  auto* p = FindParam(name);
  return p ? p->value : 0.0f;
}

// All conditions must hold. An empty list holds, which lets a transition fire on its exit time
// alone; an unknown parameter fails in every mode, IfNot included.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Parameter* p = FindParam(c.parameter);
    if (!p) return false;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p->value != 0; break;
      case AnimatorConditionMode::IfNot: ok = p->value == 0; break;
      case AnimatorConditionMode::Greater: ok = p->value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = p->value < c.threshold; break;
      // Both sides are rounded to the nearest whole number first, so 2.7 equals a threshold of 3.
      case AnimatorConditionMode::Equals: ok = std::lround(p->value) == std::lround(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = std::lround(p->value) != std::lround(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Fires the first transition in the order added that is able to. Advance calls it only with a
// current state and no fade running, so the index below is valid.
void Animator::EvaluateTransitions() {
  const AnimatorState& state = states_[static_cast<std::size_t>(current_.state)];
  const float normalizedTime = NormalizedTime(current_);
  const std::string& now = state.name;
  // What nothing fires now waits for a parameter, a state change or the earliest exit time
  // not yet reached: normalized time only grows within a state.
  float nextExit = std::numeric_limits<float>::infinity();
  for (const auto& t : transitions_) {
    // One with neither conditions nor exit time would fire every frame: it never does.
    if (t.conditions.empty() && !t.hasExitTime) continue;
    // An any-state transition never re-enters the current state, but one whose from and to both
    // name it may restart it.
    if (t.from.empty() ? t.to == now : t.from != now) continue;
    if (t.hasExitTime && normalizedTime < t.exitTime) {
      // With exit times 0.5 and 1 both ahead, 0.5 is kept: no later one can come due before it.
      nextExit = std::min(nextExit, t.exitTime);
      continue;
    }
    // Needs no wake-up time: its outcome can change only through a parameter, and the setters
    // clear quiet_ by way of Param.
    if (!ConditionsHold(t)) continue;
    int to = IndexOf(t.to);
    if (to < 0) continue;
    // Firing uses up only the triggers this transition names; others stay set for a later check.
    for (const auto& c : t.conditions)
      for (auto& p : params_)
        if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0;
    Enter(to, 0, t.duration);
    return;
  }
  // Until normalized time reaches quietUntil_, Advance skips this walk. Infinity means that no
  // exit time is pending, so only a change that clears quiet_ brings the check back.
  quiet_ = true;
  quietUntil_ = nextExit;
}

// ---- time --------------------------------------------------------------------------------

bool Animator::FireEventsPassed(const AnimatorState& s, double from, double to, bool includeStart) {
  const unsigned mark = changes_;
  // The window leaves out from and includes to, so neighbouring steps never fire an event twice: a
  // step from 0 to 0.1 fires one at 0.1, the step from 0.1 to 0.2 does not. Only a fresh state
  // counts its start, which is how an event at 0 fires.
  auto due = [&](double at) { return (at > from || (includeStart && at >= from)) && at <= to; };
  const double len = s.length;
  if (!s.loop) {
    for (std::size_t i = 0; i < s.events.size(); ++i) {
      const AnimationEvent& e = s.events[i];
      // A one-shot's time runs on past its length, but an event placed beyond the end of the clip
      // does not fire.
      if (e.time > len || !due(e.time)) continue;
      Fire(e);
      // The handler entered another state, so the remaining events of this one are dropped and the
      // caller stops its step.
      if (changes_ != mark) return false;
    }
    return true;
  }
  // Event times are taken per loop. With length 1, a step from 0.9 to 2.3 and an event at 0.25,
  // loops 0 to 2 are tried: 0.25 is already past, while 1.25 and 2.25 fire.
  long long first = static_cast<long long>(std::floor(from / len));
  const long long last = static_cast<long long>(std::floor(to / len));
  // Keeps the latest loops when there are too many: with last at 100, firing starts no earlier
  // than loop 37, which makes 64 loops.
  first = std::max(first, last - kMaxLoopsPerStep + 1);
  for (long long k = first; k <= last; ++k) {
    for (std::size_t i = 0; i < s.events.size(); ++i) {
      const AnimationEvent& e = s.events[i];
      if (!due(static_cast<double>(k) * len + e.time)) continue;
      Fire(e);
      if (changes_ != mark) return false;
    }
  }
  return true;
}

void Animator::Fire(const AnimationEvent& e) {
  // Listeners added during the call wait for the next event.
  const std::size_t n = listeners_.size();
  // The second bound counts when a handler leads to another Fire on this animator, whose clean-up
  // may shorten the list.
  for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
    Listener& l = listeners_[i];
    if (l.functionName != e.functionName || !l.handler) continue;
    if (l.owned && l.life.expired()) continue;
    EventHandler handler = l.handler;  // the call may add listeners and move the list
    handler(e);
  }
  // Done after the walk, so that the indexes above are not shifted by it.
  std::erase_if(listeners_, [](const Listener& l) { return l.owned && l.life.expired(); });
}

void Animator::AddEventListener(std::string functionName, EventHandler handler, const Object* owner) {
  // A weak_ptr made without an owner also reads as expired, so the owned flag is what keeps such
  // listeners from being dropped.
  listeners_.push_back({std::move(functionName), std::move(handler),
                        owner ? owner->LifeToken() : std::weak_ptr<const void>(), owner != nullptr});
}

void Animator::AdvanceFade(double dt) {
  // On false a handler entered another state, and Enter has already set up what plays now; adding
  // dt would count toward the wrong fade.
  if (!Step(next_, dt)) return;
  // dt already includes the animator's speed but not the state's, so a fade of 0.1 seconds at
  // speed 2 takes 0.05 seconds.
  fadeElapsed_ += dt;
  if (fadeElapsed_ >= fadeDuration_) {
    // The new current state keeps the time it gained while fading in. quiet_ is still false from
    // Enter, because no check runs during a fade, so its transitions are looked at in the next
    // frame.
    current_ = next_;
    next_.state = -1;
  }
}

// ---- reading -----------------------------------------------------------------------------

AnimatorStateInfo Animator::Info(const Playing& p) const {
  // p refers to current_ or next_, so the frames paid here show in the time read below.
  PayOwed();
  // The empty info matches no name in IsName.
  if (p.state < 0) return {};
  const AnimatorState& s = states_[static_cast<std::size_t>(p.state)];
  AnimatorStateInfo info;
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  info.normalizedTime = NormalizedTime(p);
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const { return Info(current_); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const { return Info(next_); }
bool Animator::IsInTransition(int) const { return next_.state >= 0; }

const std::string& Animator::currentStateName() const {
  static const std::string none;
  // Needs no PayOwed, since owed frames move only the time and never change the state.
  return current_.state < 0 ? none : states_[static_cast<std::size_t>(current_.state)].name;
}

// ---- templates ---------------------------------------------------------------------------

namespace {

std::optional<AnimatorParameterType> ParseParameterType(const std::string& s) {
  if (s == "Float") return AnimatorParameterType::Float;
  if (s == "Int") return AnimatorParameterType::Int;
  if (s == "Bool") return AnimatorParameterType::Bool;
  if (s == "Trigger") return AnimatorParameterType::Trigger;
  return std::nullopt;
}

std::optional<AnimatorConditionMode> ParseConditionMode(const std::string& s) {
  if (s == "If") return AnimatorConditionMode::If;
  if (s == "IfNot") return AnimatorConditionMode::IfNot;
  if (s == "Greater") return AnimatorConditionMode::Greater;
  if (s == "Less") return AnimatorConditionMode::Less;
  if (s == "Equals") return AnimatorConditionMode::Equals;
  if (s == "NotEqual") return AnimatorConditionMode::NotEqual;
  return std::nullopt;
}

// The list under key, or null after recording an error when it is something else.
const nlohmann::json* List(const nlohmann::json& f, const char* key, FieldContext& ctx) {
  auto it = f.find(key);
  // A list that is absent is allowed and reports nothing.
  if (it == f.end()) return nullptr;
  if (!it->is_array()) {
    ctx.Error(std::string("field \"") + key + "\": expected a list");
    return nullptr;
  }
  return &*it;
}

// States are read before transitions because a transition is accepted only if its states exist.
// Faulty entries are reported to ctx and reading goes on with the rest.
Component* MakeAnimator(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* a = go.AddComponent<Animator>();
  float speed = 1;
  bool unscaledTime = false;
  ReadField(f, "speed", speed, ctx);
  ReadField(f, "unscaledTime", unscaledTime, ctx);
  a->SetSpeed(speed);
  a->SetUnscaledTime(unscaledTime);
  if (auto* states = List(f, "states", ctx)) {
    for (const auto& s : *states) {
      std::string name;
      float length = 0;
      bool loop = false;
      if (!ReadField(s, "name", name, ctx)) {
        ctx.Error("an animator state without a \"name\"");
        continue;
      }
      ReadField(s, "length", length, ctx);
      ReadField(s, "loop", loop, ctx);
      AnimatorState st;
      // The clip takes the state's name before the optional field is read.
      st.name = name;
      st.clip = name;
      st.length = length;
      st.loop = loop;
      ReadField(s, "clip", st.clip, ctx);
      ReadField(s, "speed", st.speed, ctx);
      a->AddState(std::move(st));
      // Comes after AddState because AddEvent finds the state by name.
      if (auto* events = List(s, "events", ctx)) {
        for (const auto& e : *events) {
          float time = 0;
          std::string fn, arg;
          ReadField(e, "time", time, ctx);
          ReadField(e, "string", arg, ctx);
          if (!ReadField(e, "function", fn, ctx)) ctx.Error("state \"" + name + "\": an event without a \"function\"");
          else a->AddEvent(name, time, fn, arg);
        }
      }
    }
  }
  if (auto* params = List(f, "parameters", ctx)) {
    for (const auto& p : *params) {
      std::string name, type;
      float value = 0;
      ReadField(p, "name", name, ctx);
      ReadField(p, "type", type, ctx);
      ReadField(p, "default", value, ctx);
      auto t = ParseParameterType(type);
      if (name.empty() || !t) ctx.Error("animator parameter \"" + name + "\": type must be Float, Int, Bool or Trigger");
      else a->AddParameter(name, *t, value);
    }
  }
  if (auto* transitions = List(f, "transitions", ctx)) {
    for (const auto& t : *transitions) {
      AnimatorTransition tr;
      ReadField(t, "from", tr.from, ctx);
      ReadField(t, "to", tr.to, ctx);
      ReadField(t, "hasExitTime", tr.hasExitTime, ctx);
      ReadField(t, "exitTime", tr.exitTime, ctx);
      ReadField(t, "duration", tr.duration, ctx);
      // An empty from stands for any state and is not looked up.
      if (!a->HasState(tr.to) || (!tr.from.empty() && !a->HasState(tr.from))) {
        ctx.Error("animator transition \"" + tr.from + "\" -> \"" + tr.to + "\": no such state");
        continue;
      }
      if (auto* conds = List(t, "conditions", ctx)) {
        for (const auto& c : *conds) {
          AnimatorCondition cond;
          // A condition without a mode tests for a nonzero value, which suits triggers and bools.
          std::string mode = "If";
          ReadField(c, "parameter", cond.parameter, ctx);
          ReadField(c, "mode", mode, ctx);
          ReadField(c, "threshold", cond.threshold, ctx);
          auto m = ParseConditionMode(mode);
          if (!m) ctx.Error("animator condition on \"" + cond.parameter + "\": unknown mode \"" + mode + "\"");
          else cond.mode = *m;
          tr.conditions.push_back(std::move(cond));
        }
      }
      a->AddTransition(std::move(tr));
    }
  }
  return a;
}

}  // namespace

SW_REGISTER_COMPONENT(Animator, MakeAnimator);

}  // namespace engine
