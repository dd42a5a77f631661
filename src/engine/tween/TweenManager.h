#pragma once
// Owns and advances the runtime's tweens: a frame system, updated after the frame's routines
// (Runtime.h). Game code goes through Tweens (Tweens.h); tests read the counts here.
//
// Tweens are advanced in the order they were made. What is made during the pass moves from
// the next frame; what is killed during it is skipped at once. Killed and completed tweens
// are freed at the end of the frame.

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager final : public FrameSystem {
 public:
  TweenManager() = default;
  ~TweenManager() override;

  // The ease of new tweens (sequences and delayed calls are linear).
  Ease defaultEase = Ease::OutQuad;

  // Makes a tween owned by this manager.
  template <typename T, typename... Args>
  T* Create(Args&&... args) {
    static_assert(std::is_base_of_v<Tween, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Adopt(std::move(owned));
    return raw;
  }

  Tween* Find(std::uint64_t uid) const;
  // Kill the top-level tweens with that target (sequences holding a tween of it included) or
  // that id; answer how many were killed.
  int Kill(const void* target, bool complete);
  int KillById(std::string_view id, bool complete);
  int KillAll(bool complete);
  int Complete(const void* target);
  bool IsTweening(const void* target) const;
  // Top-level tweens alive (nested ones count with their sequence).
  std::size_t activeCount() const;

  void OnAfterUpdate() override;
  void OnEndOfFrame() override;

 private:
  friend class Tween;
  friend class Sequence;

  void Adopt(std::unique_ptr<Tween> tween);
  // Takes a fresh tween out of the list so that a sequence can own it.
  std::unique_ptr<Tween> Release(Tween& tween);
  // Ends a top-level tween (and everything nested in it); silent: no OnKill.
  void Retire(Tween& tween, bool silent);
  void Forget(Tween& tween);  // drops the ids of a tween and its nested tweens
  void Compact();
  template <typename Match>
  int KillMatching(Match match, bool complete);

  std::vector<std::unique_ptr<Tween>> active_;
  std::vector<std::unique_ptr<Tween>> dead_;
  std::unordered_map<std::uint64_t, Tween*> byId_;
  std::size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace engine
