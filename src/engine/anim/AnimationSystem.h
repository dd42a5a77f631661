#pragma once
// Advances the runtime's animators, particle effects and skeletal animations once a frame,
// after the frame's updates and routines (Runtime.h), so that a trigger or Play from an
// Update takes effect in the same frame. Each component joins while it is active and enabled.
//
// The pass walks one list in the order the components joined (an animator's event may start
// an effect, which then advances in this pass only if it comes later in the list). A
// component whose Advance would do nothing (a stopped effect, an animator with no state)
// says so, and the pass goes by it without touching it. So does an animator whose step would
// only move its time on: the pass keeps each frame's dt, and the animator is paid the frames
// it missed, one step each in the same order, before anything reads or changes it.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

namespace engine {

class AnimationSystem;
class Animator;

// A frame's scaled and real seconds, as the animation pass was given them.
struct FrameDt {
  float scaled;
  float unscaled;
};

// A component the AnimationSystem advances.
class AnimatedComponent : public Component {
 public:
  ~AnimatedComponent() override;  // leaves the pass even when freed without its hooks
  void OnEnable() override;
  void OnDisable() override;

  // dt: the frame's scaled and real seconds; each picks the one its time mode wants.
  virtual void Advance(float scaledDt, float unscaledDt) = 0;

 protected:
  // The engine's own kinds are advanced by a direct call; others through Advance.
  enum class Kind : std::uint8_t { Other, Animator, ParticleSystem };
  explicit AnimatedComponent(Kind kind = Kind::Other, bool resting = false) : kind_(kind), resting_(resting) {}
  // resting: Advance would do nothing until this is said again with false.
  void SetResting(bool resting);
  AnimationSystem* system() const { return system_; }

 private:
  friend class AnimationSystem;
  AnimationSystem* system_ = nullptr;  // the one it joined, while it takes part
  int slot_ = -1;
  Kind kind_;
  bool resting_;
};

class AnimationSystem final : public FrameSystem {
 public:
  ~AnimationSystem() override;
  void Add(AnimatedComponent& c);
  void Remove(AnimatedComponent& c);
  std::size_t count() const { return items_.size() - holes_; }

  void OnAfterUpdate() override;

  // An animator that only moves its time on leaves the pass (Idle); PayOwed applies the frames
  // it has missed so far, and Rejoin also brings it back into the pass.
  void Idle(Animator& a);
  void PayOwed(Animator& a);
  void Rejoin(Animator& a);

 private:
  friend class AnimatedComponent;
  using Kind = AnimatedComponent::Kind;
  void SetAwake(std::size_t slot, bool awake) {
    std::uint64_t& word = awake_[slot >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
    word = awake ? word | bit : word & ~bit;
  }
  void Compact();
  void LeaveIdle(Animator& a);
  void PayAllOwed();
  std::vector<AnimatedComponent*> items_;  // null: a hole left by one that went
  std::vector<Kind> kinds_;                // items_[i]'s is kinds_[i]: apart, items_ spans fewer lines
  // Bit i: items_[i] is there and not resting. The pass looks only at these.
  std::vector<std::uint64_t> awake_;
  std::size_t holes_ = 0;
  int walking_ = 0;
  std::size_t at_ = 0;  // while walking: the index of the one being advanced
  // The dt of each pass from pass number framesBase_ on (passes_ so far), for the idle
  // animators, which are all paid up when it grows long.
  std::vector<FrameDt> frames_;
  std::uint64_t framesBase_ = 0;
  std::uint64_t passes_ = 0;
  std::vector<Animator*> idle_;
};

}  // namespace engine
