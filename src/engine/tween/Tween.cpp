/*
 * Keeps a tween's settings and turns time into values. pos_ is the place on the tween's own
 * timeline in seconds, delay included; Advance and GotoPosition split it into a loop and a
 * fraction, and Render eases that fraction and hands it to the derived class's Apply. Callbacks
 * run in the middle of a step and may kill the tween or its sequence, so the code asks Halted
 * before going on. Kill and Complete end a tween through its manager.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// A frame that spans more loops than this (a tiny duration on a long frame) skips the
// loop ends in between instead of replaying each.
constexpr long long kMaxLoopEndsPerStep = 64;
}  // namespace

// ---- handle ------------------------------------------------------------------------------

TweenHandle::TweenHandle(const Tween* tween) : id_(tween && !tween->killed_ ? tween->uid_ : 0) {}

// Looks the tween up by id each time, so a handle never holds a pointer that could dangle; without
// a runtime the answer is null.
Tween* TweenHandle::Get() const {
  if (!id_) return nullptr;
  Runtime* runtime = Runtime::CurrentOrNull();
  if (!runtime) return nullptr;
  return runtime->System<TweenManager>().Find(id_);
}

void TweenHandle::Kill(bool complete) const {
  if (Tween* t = Get()) t->Kill(complete);
}

// ---- settings ----------------------------------------------------------------------------

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween::~Tween() = default;

Tween* Tween::SetEase(Ease ease) { ease_ = ease; return this; }
Tween* Tween::SetDelay(float seconds) {
  // Fixed once started, because pos_ is measured with the delay in it and a change would shift the
  // running loop.
  if (!started_) delay_ = std::max(0.0f, seconds);
  return this;
}
Tween* Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless, and 0 counts as 1.
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return this;
}
Tween* Tween::SetUpdate(bool unscaledTime) { unscaled_ = unscaledTime; return this; }
Tween* Tween::SetRelative(bool relative) { relative_ = relative; return this; }
Tween* Tween::SetTarget(const Object* target) {
  SetTargetKey(target, target);
  return this;
}
Tween* Tween::SetTarget(const Transform* target) {
  // The key is the transform itself, but the lifetime watched is that of its game object.
  SetTargetKey(target, target ? &target->gameObject() : nullptr);
  return this;
}
Tween::Extras& Tween::extras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

const std::string& Tween::id() const {
  static const std::string none;
  return extras_ ? extras_->id : none;
}

Tween* Tween::SetId(std::string id) { extras().id = std::move(id); return this; }
Tween* Tween::OnStart(Callback c) { SetCallback(&Extras::onStart, std::move(c)); return this; }
Tween* Tween::OnUpdate(Callback c) { SetCallback(&Extras::onUpdate, std::move(c)); return this; }
Tween* Tween::OnStepComplete(Callback c) { SetCallback(&Extras::onStepComplete, std::move(c)); return this; }
Tween* Tween::OnComplete(Callback c) { SetCallback(&Extras::onComplete, std::move(c)); return this; }
Tween* Tween::OnKill(Callback c) { SetCallback(&Extras::onKill, std::move(c)); return this; }

// A bit in callbacksSet_ is set only while its slot holds a callback; Run relies on this and
// dereferences both without a test.
void Tween::SetCallback(SharedCallback Extras::*which, Callback callback) {
  SharedCallback& slot = extras().*which;
  slot = Share(std::move(callback));
  if (slot) callbacksSet_ |= BitOf(which);
  else callbacksSet_ &= static_cast<std::uint8_t>(~BitOf(which));
}

void Tween::SetTargetKey(const void* key, const Object* life) {
  targetKey_ = key;
  // Kept apart from life_ because an empty weak_ptr also reports expired, and a tween without a
  // target would look dead.
  hasLife_ = life != nullptr;
  life_ = life ? life->LifeToken() : std::weak_ptr<const void>();
}

// ---- control -----------------------------------------------------------------------------

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (parent_) {
    Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
    return;
  }
  if (complete) {
    Complete();
    if (killed_) return;
  }
  // Also reached by an endless tween asked to complete, since Complete does nothing for it.
  if (manager_) manager_->Retire(*this, false);
}

void Tween::Complete() {
  if (killed_) return;
  if (parent_) {
    Log::Warning("Tween: a tween inside a sequence is completed with its sequence");
    return;
  }
  if (EffectiveLoops() < 0) return;
  GotoPosition(TotalSpan());
  // A callback may have stopped the jump on the way, so the end is not taken for granted.
  if (complete_ && !killed_ && manager_) manager_->Retire(*this, false);
}

float Tween::duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  int loops = EffectiveLoops();
  return loops < 0 ? -1.0f : duration_ * static_cast<float>(loops);
}

float Tween::Elapsed(bool includeLoops) const {
  double played = std::max(0.0, pos_ - delay_);
  if (!includeLoops && duration_ > 0) {
    played = std::fmod(played, static_cast<double>(duration_));
    // At the end the remainder is 0: three loops of 2 s give fmod(6, 2) = 0, but a finished tween
    // shows 2.
    if (complete_) played = duration_;
  }
  return static_cast<float>(played);
}

// A zero duration plays once whatever loops_ says, since endless loops of no length would never
// advance.
int Tween::EffectiveLoops() const { return duration_ <= 0 ? 1 : loops_; }

double Tween::TotalSpan() const {
  int loops = EffectiveLoops();
  if (loops < 0) return std::numeric_limits<double>::infinity();
  // Delay 0.5 and three loops of 2 s give 6.5; the delay is not repeated between loops.
  return static_cast<double>(delay_) + static_cast<double>(duration_) * loops;
}

bool Tween::Halted() const {
  if (killed_) return true;
  const Tween* root = this;
  while (root->parent_) root = root->parent_;
  return root->killed_;
}

Tween::SharedCallback Tween::Share(Callback callback) {
  if (!callback) return nullptr;
  return std::make_shared<const Callback>(std::move(callback));
}

bool Tween::Run(SharedCallback Extras::*which) {
  const SharedCallback kept = (*extras_).*which;  // alive while it runs: it may replace itself
  (*kept)();
  // True tells the caller that foreign code ran, so only then does it need to ask Halted.
  return true;
}

// ---- time --------------------------------------------------------------------------------

void Tween::Render(long long loop, double fraction) {
  // Loops count from 0, so odd ones play backwards: a quarter into loop 1 shows 0.75.
  if (loopType_ == LoopType::Yoyo && (loop & 1)) fraction = 1 - fraction;
  const float t = static_cast<float>(fraction);
  // Most tweens are linear: spare them the call (Evaluate gives exact ends too).
  if (ease_ == Ease::Linear) Apply(t <= 0 ? 0.0f : t >= 1 ? 1.0f : t);
  else Apply(Evaluate(ease_, t));
}

void Tween::Advance(double dt) {
  const double pos = pos_ + dt;
  // The usual frame: a started tween moving on inside its first loop. These are the very
  // operations GotoPosition does for that case, with one division instead of two (there the
  // fraction is (p - 0 * d) / d, which for a finite d is the quotient p / d).
  if (started_ && duration_ > 0 && duration_ <= std::numeric_limits<float>::max()) {
    const double at = std::clamp(pos, 0.0, TotalSpan());
    const double p = at - delay_;
    const double q = p / static_cast<double>(duration_);
    // Still in the delay, moving backwards or reaching the loop's end all need the full
    // GotoPosition below.
    if (!(at < delay_) && !(p < std::max(0.0, pos_ - delay_)) && q < 1) {
      pos_ = at;
      Render(0, q);
      Call(&Extras::onUpdate);
      return;
    }
  }
  GotoPosition(pos);
}

void Tween::GotoPosition(double pos) {
  if (Halted()) return;
  const double span = TotalSpan();
  pos = std::clamp(pos, 0.0, span);
  const double prev = pos_;
  // Stored before any callback runs, so that Elapsed already answers for the new position.
  pos_ = pos;
  if (pos < delay_) {
    // Only a sequence moves a tween backwards; back before its start it shows its start.
    if (started_ && prev >= delay_) {
      complete_ = false;
      completedLoops_ = 0;
      Render(0, 0);
    }
    return;
  }
  // Moving backwards leaves started_ set, so the start value is captured once and onStart is not
  // repeated.
  if (!started_) {
    started_ = true;
    Begin();
    if (Call(&Extras::onStart) && Halted()) return;
  }

  const int loops = EffectiveLoops();
  const double d = duration_;
  const double p = pos - delay_;
  // Without a duration there is no fraction to divide out: show the end once and finish.
  if (d <= 0) {
    if (complete_) return;
    Render(0, 1);
    completedLoops_ = 1;
    if (Call(&Extras::onStepComplete) && Halted()) return;
    if (Call(&Extras::onUpdate) && Halted()) return;
    complete_ = true;
    Call(&Extras::onComplete);
    return;
  }

  const double prevP = std::max(0.0, prev - delay_);
  auto loopsDone = [&](double x) {
    auto n = static_cast<long long>(x / d);  // x >= 0 and d > 0: truncating is flooring
    return loops < 0 ? n : std::min<long long>(n, loops);
  };
  const long long now = loopsDone(p);

  // Going back calls onUpdate but no onStepComplete. With loops of 2 s, p = 5 lands in loop 2 at
  // fraction 0.5.
  if (p < prevP) {  // moved backwards (a sequence rewinding or playing in reverse)
    complete_ = false;
    long long loop = loops < 0 ? now : std::min<long long>(now, loops - 1);
    completedLoops_ = static_cast<int>(loop);
    Render(loop, (p - static_cast<double>(loop) * d) / d);
    Call(&Extras::onUpdate);
    return;
  }

  if (now > 0) {  // in the first loop no loop end can have been passed
    // The first loop end not yet passed: with loops of 1 s, going from 0.5 to 3.2 replays ends 1,
    // 2 and 3.
    long long k = loopsDone(prevP) + 1;
    // Only the last 64 ends are kept: going from 0 to 100 loops starts at k = 37.
    if (now - k >= kMaxLoopEndsPerStep) k = now - kMaxLoopEndsPerStep + 1;
    for (; k <= now; ++k) {
      // Each end is shown exactly before its callback, even if the frame jumped over it.
      Render(k - 1, 1);
      completedLoops_ = static_cast<int>(k);
      if (Call(&Extras::onStepComplete) && Halted()) return;
      if (loops >= 0 && k >= loops) break;
      // Not reached after the last loop, so a finished tween keeps its end value.
      if (loopType_ == LoopType::Restart) {
        RestartLoop();
        if (Halted()) return;
      }
    }
  }
  if (loops >= 0 && now >= loops) {
    // Already finished, so onComplete is not called twice. Otherwise the loop above has shown the
    // end value and only the callbacks remain.
    if (complete_) return;
    if (Call(&Extras::onUpdate) && Halted()) return;
    complete_ = true;
    Call(&Extras::onComplete);
    return;
  }
  // What is left after the finished loops: p = 3.2 with loops of 1 s shows loop 3 at about 0.2.
  Render(now, (p - static_cast<double>(now) * d) / d);
  Call(&Extras::onUpdate);
}

}  // namespace engine
