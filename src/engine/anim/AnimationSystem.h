#pragma once
// Advances the runtime's animators, particle effects and skeletal animations once a frame,
// after the frame's updates and routines (Runtime.h), so that a trigger or Play from an
// Update takes effect in the same frame. Each component joins while it is active and enabled.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

namespace engine {

// A component the AnimationSystem advances.
class AnimatedComponent : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // dt: the frame's scaled and real seconds; each picks the one its time mode wants.
  virtual void Advance(float scaledDt, float unscaledDt) = 0;

 private:
  friend class AnimationSystem;
  int slot_ = -1;
};

class AnimationSystem final : public FrameSystem {
 public:
  void Add(AnimatedComponent& c);
  void Remove(AnimatedComponent& c);
  std::size_t count() const { return items_.size() - holes_; }

  void OnAfterUpdate() override;

 private:
  void Compact();
  std::vector<AnimatedComponent*> items_;
  std::size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace engine
