#pragma once
// A timeline of tweens, intervals and callbacks, itself a tween (delay, loops, ease over the
// whole timeline, callbacks). Build it before it starts:
//
//   Sequence* seq = Tweens::Sequence();
//   seq->Append(DoScale(node, 1.02f, 0.18f))->Append(DoScale(node, 0.98f, 0.22f))
//      ->Join(DoFade(group, 1, 0.1f))->AppendInterval(0.5f)->AppendCallback([] { ... });
//
// A tween added to a sequence belongs to it (it must not have started yet; an endless one
// plays once). Tweens start where their value is when the playhead reaches them. When the
// target of any tween inside dies, the whole sequence dies silently, since its callbacks
// usually touch the same objects. Killing by target (Tweens::Kill) kills a sequence holding a
// tween of that target. Callbacks fire when the playhead passes them going forward. A
// sequence is linear unless given an ease.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public ChainedTween<Sequence> {
 public:
  Sequence();

  Sequence* Append(Tween* tween);               // at the end
  Sequence* Join(Tween* tween);                 // with the last thing added
  Sequence* Insert(float at, Tween* tween);     // at a time
  Sequence* AppendInterval(float seconds);
  Sequence* AppendCallback(Callback callback);
  Sequence* InsertCallback(float at, Callback callback);

  std::size_t tweenCount() const { return items_.size(); }

 protected:
  void Apply(float eased) override;
  void RestartLoop() override;
  bool TargetsAlive() const override;
  bool InvolvesTarget(const void* key) const override;

 private:
  friend class TweenManager;

  struct Item {
    std::unique_ptr<Tween> tween;
    double start;
  };
  struct Cue {
    double at;
    Callback callback;
  };

  bool CanAdd(const Tween* tween) const;
  void Place(Tween* tween, double at);

  std::vector<Item> items_;
  std::vector<Cue> cues_;
  double lastStart_ = 0;
  double length_ = 0;
  double playhead_ = -1;  // -1: before the start, so that cues at 0 fire
};

}  // namespace engine
