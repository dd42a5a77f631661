/*
 * Builds the ready-made transform tweens out of a getter, a setter and an end value. Most go
 * through OnTransform, which takes the manager's default ease from Tweens::To and sets the
 * transform as the target. The lambdas hold a bare Transform pointer, so they rely on that target
 * for the tween to be retired once the transform's object is gone. Delayed calls and path tweens
 * are created directly on the manager instead.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// No ease and no target are set here: a caller whose callback touches an object that may be
// destroyed should chain SetTarget on the result.
Tween* Tweens::DelayedCall(float delay, Tween::Callback callback, bool unscaledTime) {
  return Manager().Create<DelayTween>(delay)->SetUpdate(unscaledTime)->OnComplete(std::move(callback));
}

namespace {

// The one place where the target is set for value tweens on a transform; a tween made past it
// would not be found by Tweens::Kill(&transform).
template <typename T>
Tween* OnTransform(Transform& t, std::function<T()> get, std::function<void(T)> set, T to,
                   float duration) {
  return Tweens::To<T>(std::move(get), std::move(set), to, duration)->SetTarget(&t);
}

// One axis of a vector property.
template <int Axis>
Tween* AxisTween(Transform& t, bool local, float to, float duration) {
  // The setter reads the whole vector afresh and replaces one component, so tweens on different
  // axes can run together. With the node at (1, 2, 3), a Y tween writes (1, v, 3) and keeps
  // whatever an X tween has just written.
  Transform* p = &t;
  if (local)
    return OnTransform<float>(
        t, [p] { return p->localPosition()[Axis]; },
        [p](float v) {
          glm::vec3 pos = p->localPosition();
          pos[Axis] = v;
          p->SetLocalPosition(pos);
        },
        to, duration);
  return OnTransform<float>(
      t, [p] { return p->position()[Axis]; },
      [p](float v) {
        glm::vec3 pos = p->position();
        pos[Axis] = v;
        p->SetPosition(pos);
      },
      to, duration);
}

// FastBeyond360 blends the three Euler numbers themselves, so from (0, 0, 0) to (0, 720, 0) passes
// through 360 and turns twice. Fast turns the end into a quaternion first, where 720 degrees is
// the same orientation as 0, so the same call shows no turn.
Tween* RotateTween(Transform& t, bool local, glm::vec3 to, float duration, RotateMode mode) {
  Transform* p = &t;
  if (mode == RotateMode::FastBeyond360) {
    if (local)
      return OnTransform<glm::vec3>(
          t, [p] { return p->localEulerAngles(); },
          [p](glm::vec3 v) { p->SetLocalEulerAngles(v); }, to, duration);
    return OnTransform<glm::vec3>(
        t, [p] { return p->eulerAngles(); }, [p](glm::vec3 v) { p->SetEulerAngles(v); }, to,
        duration);
  }
  return local ? DoLocalRotateQuaternion(t, EulerToQuat(to), duration)
               : DoRotateQuaternion(t, EulerToQuat(to), duration);
}

}  // namespace

Tween* DoMove(Transform& t, glm::vec3 to, float duration) {
  Transform* p = &t;
  return OnTransform<glm::vec3>(
      t, [p] { return p->position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, to, duration);
}
Tween* DoMoveX(Transform& t, float to, float duration) { return AxisTween<0>(t, false, to, duration); }
Tween* DoMoveY(Transform& t, float to, float duration) { return AxisTween<1>(t, false, to, duration); }
Tween* DoMoveZ(Transform& t, float to, float duration) { return AxisTween<2>(t, false, to, duration); }

// The local variants differ from the world ones only in the getter and setter. The two must be of
// the same space, or the start value would be read in one and written back in the other.
Tween* DoLocalMove(Transform& t, glm::vec3 to, float duration) {
  Transform* p = &t;
  return OnTransform<glm::vec3>(
      t, [p] { return p->localPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); }, to,
      duration);
}
Tween* DoLocalMoveX(Transform& t, float to, float duration) { return AxisTween<0>(t, true, to, duration); }
Tween* DoLocalMoveY(Transform& t, float to, float duration) { return AxisTween<1>(t, true, to, duration); }
Tween* DoLocalMoveZ(Transform& t, float to, float duration) { return AxisTween<2>(t, true, to, duration); }

Tween* DoRotate(Transform& t, glm::vec3 to, float duration, RotateMode mode) {
  return RotateTween(t, false, to, duration, mode);
}
Tween* DoLocalRotate(Transform& t, glm::vec3 to, float duration, RotateMode mode) {
  return RotateTween(t, true, to, duration, mode);
}
// The end rotation is passed on as given, with no normalising here, so callers should hand in a
// unit quaternion.
Tween* DoRotateQuaternion(Transform& t, glm::quat to, float duration) {
  Transform* p = &t;
  return OnTransform<glm::quat>(
      t, [p] { return p->rotation(); }, [p](glm::quat q) { p->SetRotation(q); }, to, duration);
}
Tween* DoLocalRotateQuaternion(Transform& t, glm::quat to, float duration) {
  Transform* p = &t;
  return OnTransform<glm::quat>(
      t, [p] { return p->localRotation(); }, [p](glm::quat q) { p->SetLocalRotation(q); }, to,
      duration);
}

Tween* DoScale(Transform& t, glm::vec3 to, float duration) {
  Transform* p = &t;
  return OnTransform<glm::vec3>(
      t, [p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, to, duration);
}
// One number for all three axes: 0.5 ends at (0.5, 0.5, 0.5), so a node that starts unevenly
// scaled ends even.
Tween* DoScale(Transform& t, float to, float duration) { return DoScale(t, glm::vec3(to), duration); }

// The transform goes to the tween's constructor in place of a getter and setter, and the default
// ease has to be set by hand because Tweens::To is not involved. The bool argument picks the
// space: false here for world, true in DoLocalPath.
PathTween* DoPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, PathType type,
                  int resolution) {
  TweenManager& m = Tweens::Manager();
  return m.Create<PathTween>(t, std::move(waypoints), duration, type, false, resolution)
      ->SetEase(m.defaultEase);
}
PathTween* DoLocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration,
                       PathType type, int resolution) {
  TweenManager& m = Tweens::Manager();
  return m.Create<PathTween>(t, std::move(waypoints), duration, type, true, resolution)
      ->SetEase(m.defaultEase);
}

}  // namespace engine
