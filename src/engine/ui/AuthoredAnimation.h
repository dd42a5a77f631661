#pragma once
// Named animations authored as data in a template: a pop, a "+N" that rises and fades, a tick
// that bounces, a reward box that sways. Each animation has tracks (local position, scale,
// rotation, alpha) keyed over time, with an ease into each key from the tween ease table, and
// is played by its id.
//
// In a template (a component on the node that owns the animations):
//   { "type": "AuthoredAnimation", "animations": [
//       { "id": "Pop", "unscaledTime": true, "playOnEnable": false, "loops": 1, "loopType": "Restart",
//         "tracks": [
//           { "property": "scale", "keys": [
//               { "time": 0, "value": 0 },
//               { "time": 0.2, "value": 1.1, "ease": "OutQuad" },
//               { "time": 0.3, "value": [1, 1, 1] } ] },
//           { "property": "alpha", "target": "Icon", "keys": [ ... ] } ] } ] }
//   property   "position" (local position, [x, y] or [x, y, z]), "scale" (a number for all
//              three axes, or [x, y, z]), "rotation" (Euler degrees; a number turns about z),
//              "alpha" (the node's CanvasGroup, else its first Graphic)
//   target     a path below the node (default: the node itself); a path that finds nothing
//              is a content error of the template
//   keys       in time order; before the first key the track holds the first value, after
//              the last the last; "ease" shapes the way into that key (default Linear)
//   loops      1 plays once, N times, -1 for ever; loopType "Restart" or "Yoyo"
//   unscaledTime  real time (plays while the game is paused); default scaled time
//   playOnEnable  restart from the first frame each time the node becomes active
// An animation's duration is its last key's time. Several animations may share an id; the
// calls act on all of them.
//
// In code:
//   auto* anim = node.GetComponent<engine::ui::AuthoredAnimation>();
//   anim->Restart("AddMoneyAni");          // from the first frame, forwards
//   anim->Play("Pop");                     // forwards from where it stands
//   anim->PlayBackwards("Pop");            // back towards the first frame
//   anim->Rewind("Pop");                   // first frame, stopped
//   anim->End("Pop");                      // last frame, stopped, end callbacks run
//   anim->OnEnd("AddMoneyAni", [this] { CompleteAddMoneyAni(); });
// End callbacks run when a forward play reaches its last frame (after the last loop) and on
// End; they may start, stop or restart any animation, their own included.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine::ui {

enum class AnimatedProperty { Position, Scale, Rotation, Alpha };
enum class AnimationLoopType { Restart, Yoyo };

struct AnimationKey {
  float time = 0;
  glm::vec3 value{0.0f};
  Ease ease = Ease::Linear;  // into this key
};

struct AnimationTrack {
  AnimatedProperty property = AnimatedProperty::Scale;
  std::string targetPath;       // as the template names it ("" for the node itself)
  WeakRef<GameObject> target;  // empty: the animation's own node
  std::vector<AnimationKey> keys;

  glm::vec3 Sample(float t) const;
};

struct AuthoredClip {
  std::string id;
  std::vector<AnimationTrack> tracks;
  int loops = 1;
  AnimationLoopType loopType = AnimationLoopType::Restart;
  bool unscaledTime = false;
  bool playOnEnable = false;

  float Duration() const;
};

class AuthoredAnimation : public AnimatedComponent {
 public:
  using Callback = std::function<void()>;

  // Adds an animation (templates do this through their fields).
  void AddClip(AuthoredClip clip);
  bool HasAnimation(std::string_view id) const;

  // Each answers false (and logs a warning naming the node) when no animation has that id.
  bool Play(std::string_view id);
  bool Restart(std::string_view id);
  bool PlayBackwards(std::string_view id);
  bool Pause(std::string_view id);
  bool Rewind(std::string_view id);
  bool End(std::string_view id);
  void OnEnd(std::string_view id, Callback callback);

  bool IsPlaying(std::string_view id) const;
  // Seconds into the current loop of the first animation with that id (0 when none).
  float Elapsed(std::string_view id) const;

  void OnEnable() override;
  void Advance(float scaledDt, float unscaledDt) override;

 private:
  struct Playback {
    AuthoredClip clip;
    float elapsed = 0;  // seconds into the current loop
    int loopsDone = 0;
    int direction = 0;  // 1 forwards, -1 backwards, 0 stopped
    std::vector<Callback> onEnd;
  };
  template <typename F>
  bool ForId(std::string_view id, F f);
  void Apply(const Playback& p) const;
  void RunEnd(std::string_view id);
  void Step(Playback& p, float dt, std::vector<std::string>& ended);

  // False once a frame found nothing playing, until something may have started one: a frame
  // then costs nothing for the many nodes whose animations are idle.
  bool mayPlay_ = false;
  std::vector<Playback> playbacks_;
};

}  // namespace engine::ui
