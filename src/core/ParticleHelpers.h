#pragma once
// Two helpers for particle effects placed in templates:
//   AutoDestroyPS  destroys its object once the effect on it has run for its duration after
//                  the object became active (a one-shot effect that cleans up after itself):
//                    { "type": "AutoDestroyPS" }   beside a ParticleSystem
//   PSHelper       keeps the effects below it running while the game's time scale is 0 (a
//                  reward burst over a paused game), advancing them each frame by the real
//                  time of that frame; when time runs again they play on by themselves:
//                    { "type": "PSHelper" }

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
}

class AutoDestroyPS : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  float elapsed_ = 0;
};

class PSHelper : public engine::Component {
 public:
  void Update() override;

 private:
  std::vector<engine::WeakRef<engine::ParticleSystem>> held_;  // the effects it advanced
};
