#pragma once
// Making and killing tweens: the one include for game code. See Tween.h for the rules and
// Sequence.h for timelines.
//
//   DoLocalMoveY(node, 30, 0.25f)->SetEase(Ease::OutQuad)->SetUpdate(true);
//   Tweens::Kill(&node);                       // every tween of the node, where it stands
//   Tweens::To<float>([&] { return cam.size; }, [&](float v) { cam.size = v; }, 20, 1)
//       ->SetTarget(cameraComponent);

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/tween/PathTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Transform;

struct Tweens {
  static TweenManager& Manager() { return Runtime::Current().System<TweenManager>(); }

  // A new, empty sequence.
  static engine::Sequence* Sequence() { return Manager().Create<engine::Sequence>(); }

  // Any value through a getter and a setter. Give it a target (SetTarget) when the setter
  // touches an object that may be destroyed.
  template <typename T>
  static Tween* To(std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    static_assert(!std::is_integral_v<T>, "tween a float, double, vector or quaternion");
    TweenManager& m = Manager();
    return m.Create<ValueTween<T>>(std::move(getter), std::move(setter), to, duration)
        ->SetEase(m.defaultEase);
  }

  // Calls back once after `delay` seconds (scaled time unless unscaledTime).
  static Tween* DelayedCall(float delay, Tween::Callback callback, bool unscaledTime = false);

  // Kills the tweens of a target (an Object or a Transform, compared by address), with
  // complete jumping them to their end first; answers how many.
  static int Kill(const void* target, bool complete = false) {
    return Manager().Kill(target, complete);
  }
  static int KillById(std::string_view id, bool complete = false) {
    return Manager().KillById(id, complete);
  }
  static int KillAll(bool complete = false) { return Manager().KillAll(complete); }
  static int Complete(const void* target) { return Manager().Complete(target); }
  static bool IsTweening(const void* target) { return Manager().IsTweening(target); }
};

enum class RotateMode {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // through the Euler angles as given: (0, 720, 0) turns twice
};

// Transform tweens: their target is the transform (killed by Tweens::Kill(&transform)) and
// they die with its object.
Tween* DoMove(Transform& t, glm::vec3 to, float duration);
Tween* DoMoveX(Transform& t, float to, float duration);
Tween* DoMoveY(Transform& t, float to, float duration);
Tween* DoMoveZ(Transform& t, float to, float duration);
Tween* DoLocalMove(Transform& t, glm::vec3 to, float duration);
Tween* DoLocalMoveX(Transform& t, float to, float duration);
Tween* DoLocalMoveY(Transform& t, float to, float duration);
Tween* DoLocalMoveZ(Transform& t, float to, float duration);
// Euler angles in degrees.
Tween* DoRotate(Transform& t, glm::vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween* DoLocalRotate(Transform& t, glm::vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween* DoRotateQuaternion(Transform& t, glm::quat to, float duration);
Tween* DoLocalRotateQuaternion(Transform& t, glm::quat to, float duration);
Tween* DoScale(Transform& t, glm::vec3 to, float duration);
Tween* DoScale(Transform& t, float to, float duration);
// Through the waypoints, from where the object is when the tween starts (world or local).
PathTween* DoPath(Transform& t, std::vector<glm::vec3> waypoints, float duration,
                  PathType type = PathType::CatmullRom, int resolution = 10);
PathTween* DoLocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration,
                       PathType type = PathType::CatmullRom, int resolution = 10);

// Group alpha and fill amount of any component that has alpha()/SetAlpha(float) or
// fillAmount()/SetFillAmount(float) (a canvas group, an image). The target is the component.
template <typename G>
Tween* DoFade(G& g, float to, float duration) {
  return Tweens::To<float>([&g] { return g.alpha(); }, [&g](float v) { g.SetAlpha(v); }, to,
                           duration)
      ->SetTarget(&g);
}
template <typename G>
Tween* DoFillAmount(G& g, float to, float duration) {
  return Tweens::To<float>([&g] { return g.fillAmount(); }, [&g](float v) { g.SetFillAmount(v); },
                           to, duration)
      ->SetTarget(&g);
}

}  // namespace engine
