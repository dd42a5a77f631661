#pragma once
// Tweens: a value animated from where it is to where it should be over a duration, after an
// optional delay, eased, looped, on scaled or unscaled time. Every tween belongs to the
// runtime's TweenManager, which advances it after the frame's routines (see Runtime.h).
//
//   DoMove(transform, {0, 2, 0}, 0.25f)->SetEase(Ease::OutQuad)->SetDelay(0.01f)
//       ->SetUpdate(true)->OnComplete([this] { Close(); });
//
// Rules:
// - A tween starts where its value is when its delay has passed (not when it is made), so
//   tweens queued one after another in a sequence each start where the previous one ended.
// - A tween made during a frame first moves in the next frame, like a routine's wait.
// - A tween with a target (SetTarget, or the Transform of DoMove and the like) dies silently,
//   with no further callback, once its target object has been destroyed.
// - A Tween* stays valid until the end of the frame in which the tween completes or is
//   killed; keep a TweenHandle to refer to a tween across frames (it answers null once the
//   tween is gone, and killing through it is then harmless).
// - A tween put into a sequence belongs to the sequence: control the sequence instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class TweenManager;
class Sequence;

enum class LoopType { Restart, Yoyo };

class Tween;

// Refers to a tween without keeping it alive.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(const Tween* tween);  // NOLINT: a tween pointer converts to its handle

  Tween* Get() const;  // null once the tween completed or was killed
  bool IsActive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  void Kill(bool complete = false) const;
  void Reset() { id_ = 0; }
  friend bool operator==(TweenHandle, TweenHandle) = default;

 private:
  std::uint64_t id_ = 0;
};

class Tween {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings; each answers the tween so that they chain.
  Tween* SetEase(Ease ease);
  Tween* SetDelay(float seconds);
  Tween* SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
  Tween* SetUpdate(bool unscaledTime);  // true: plays on real time, also while paused
  Tween* SetRelative(bool relative = true);  // the end value is an offset from the start
  Tween* SetTarget(const Object* target);    // liveness and the key of Tweens::Kill
  Tween* SetTarget(const Transform* target);
  Tween* SetId(std::string id);              // the key of Tweens::KillById
  Tween* OnStart(Callback callback);         // once, when the delay has passed
  Tween* OnUpdate(Callback callback);        // every time the value was set
  Tween* OnStepComplete(Callback callback);  // at the end of every loop
  Tween* OnComplete(Callback callback);      // at the end of the last loop
  Tween* OnKill(Callback callback);          // when it completes or is killed

  // Stops it where it is; with complete, first jumps to the end and calls back. Endless
  // tweens cannot be completed (they are only killed).
  void Kill(bool complete = false);
  // Jumps to the end (of the last loop), calls back and ends.
  void Complete();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return parent_ != nullptr; }
  bool HasStarted() const { return started_; }

  float duration(bool includeLoops = true) const;  // -1: endless
  float delay() const { return delay_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  Ease ease() const { return ease_; }
  bool isUnscaled() const { return unscaled_; }
  bool isRelative() const { return relative_; }
  float Elapsed(bool includeLoops = true) const;  // seconds played after the delay
  int CompletedLoops() const { return completedLoops_; }
  const void* target() const { return targetKey_; }
  const std::string& id() const;
  TweenHandle handle() const { return TweenHandle(this); }

 protected:
  explicit Tween(float duration);

  // Captures the start value; called once, when the delay has passed.
  virtual void Begin() {}
  // Shows the eased fraction (0 = start, 1 = end; Back and Elastic go beyond).
  virtual void Apply(float eased) = 0;
  // A restart loop begins again (sequences rewind their tweens).
  virtual void RestartLoop() {}
  virtual bool TargetsAlive() const { return OwnTargetAlive(); }
  bool OwnTargetAlive() const { return !hasLife_ || !life_.expired(); }
  virtual bool InvolvesTarget(const void* key) const { return key && key == targetKey_; }
  void SetTargetKey(const void* key, const Object* life);
  void SetDurationInternal(float seconds) { duration_ = seconds; }

 private:
  friend class TweenManager;
  friend class Sequence;
  friend class TweenHandle;

  int EffectiveLoops() const;  // -1 endless
  double TotalSpan() const;    // delay and every loop; infinite when endless
  // Moves the tween to pos on its own timeline (delay included), calling back on the way.
  void GotoPosition(double pos);
  void Render(long long loop, double fraction);
  // GotoPosition(pos_ + dt) for a live top-level tween: what the manager does every frame.
  void Advance(double dt);
  bool Halted() const;  // killed, itself or the sequence it belongs to

  // Laid out by use: all that the manager's pass and the usual step (Advance) read of every
  // tween each frame comes first, 64 bytes with the vtable pointer; then the rest. (Aligning the
  // class to a cache line saved a few misses but cost more in aligned allocation.)
  double pos_ = 0;
  std::int64_t bornFrame_ = 0;
  std::weak_ptr<const void> life_;
  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  Ease ease_ = Ease::OutQuad;
  bool killed_ = false;
  bool paused_ = false;
  bool unscaled_ = false;
  bool hasLife_ = false;
  bool started_ = false;
  bool complete_ = false;
  // Which callbacks are set, so that asking for one that is not reads nothing of the extras.
  std::uint8_t callbacksSet_ = 0;
  // TargetsAlive asks more than OwnTargetAlive (a sequence asks its tweens too); the manager's
  // pass asks the others without a virtual call.
  bool holdsTweens_ = false;

  Tween* parent_ = nullptr;  // the sequence it belongs to
  // What most tweens never set, kept apart so that the list of running tweens stays small.
  // Shared, so that a call keeps its callback alive (the call may replace it) without
  // copying what the callback captured.
  using SharedCallback = std::shared_ptr<const Callback>;
  struct Extras {
    std::string id;
    SharedCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
  };
  Extras& extras();
  static SharedCallback Share(Callback callback);  // null for an empty callback
  void SetCallback(SharedCallback Extras::*which, Callback callback);
  static constexpr std::uint8_t BitOf(SharedCallback Extras::*which) {  // in callbacksSet_
    return which == &Extras::onStart          ? 1
           : which == &Extras::onUpdate       ? 2
           : which == &Extras::onStepComplete ? 4
           : which == &Extras::onComplete     ? 8
                                              : 16;  // onKill
  }
  bool HasCallback(SharedCallback Extras::*which) const { return (callbacksSet_ & BitOf(which)) != 0; }
  // Runs that callback; false when it is not set. The test is inline (and, with the callback
  // named at the call, a test of one bit): most tweens set none.
  bool Call(SharedCallback Extras::*which) { return HasCallback(which) && Run(which); }
  [[gnu::noinline]] bool Run(SharedCallback Extras::*which);  // out of line: the test stays small
  std::unique_ptr<Extras> extras_;
  int completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  TweenManager* manager_ = nullptr;
  std::uint64_t uid_ = 0;
  std::size_t slot_ = 0;  // place in the manager's list (top-level tweens)
  const void* targetKey_ = nullptr;
};

// Re-declares the settings so that a derived tween's own methods still chain after them:
// DoPath(...)->SetEase(Ease::Linear)->SetLookAt(0.1f).
template <typename Self>
class ChainedTween : public Tween {
 public:
  Self* SetEase(Ease e) { Tween::SetEase(e); return self(); }
  Self* SetDelay(float s) { Tween::SetDelay(s); return self(); }
  Self* SetLoops(int n, LoopType t = LoopType::Restart) { Tween::SetLoops(n, t); return self(); }
  Self* SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return self(); }
  Self* SetRelative(bool r = true) { Tween::SetRelative(r); return self(); }
  Self* SetTarget(const Object* t) { Tween::SetTarget(t); return self(); }
  Self* SetTarget(const Transform* t) { Tween::SetTarget(t); return self(); }
  Self* SetId(std::string id) { Tween::SetId(std::move(id)); return self(); }
  Self* OnStart(Callback c) { Tween::OnStart(std::move(c)); return self(); }
  Self* OnUpdate(Callback c) { Tween::OnUpdate(std::move(c)); return self(); }
  Self* OnStepComplete(Callback c) { Tween::OnStepComplete(std::move(c)); return self(); }
  Self* OnComplete(Callback c) { Tween::OnComplete(std::move(c)); return self(); }
  Self* OnKill(Callback c) { Tween::OnKill(std::move(c)); return self(); }

 protected:
  using Tween::Tween;

 private:
  Self* self() { return static_cast<Self*>(this); }
};

// How values of each kind are blended and offset.
namespace tween_values {
template <typename T>
T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
inline glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
template <typename T>
T Offset(const T& start, const T& delta) { return start + delta; }
inline glm::quat Offset(const glm::quat& start, const glm::quat& delta) { return start * delta; }
}  // namespace tween_values

// Any value reached through a getter and a setter: float, double, glm vectors, quaternions.
template <typename T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

  const T& startValue() const { return from_; }  // once started
  const T& endValue() const { return to_; }      // once started also when relative

 protected:
  void Begin() override {
    from_ = getter_ ? getter_() : T{};
    if (isRelative()) to_ = tween_values::Offset(from_, to_);
  }
  void Apply(float eased) override {
    if (setter_) setter_(tween_values::Lerp(from_, to_, eased));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T from_{};
  T to_;
};

// Nothing but time: the body of Tweens::DelayedCall.
class DelayTween final : public Tween {
 public:
  explicit DelayTween(float seconds) : Tween(seconds) { SetEase(Ease::Linear); }

 protected:
  void Apply(float) override {}
};

}  // namespace engine
