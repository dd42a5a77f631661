#pragma once
// The skeletal-animation stand-in: a skeleton's named animations with their durations,
// played on tracks (track 0 unless given) looping or once. A one-shot animation holds its
// last pose when it ends; a looping one calls its completion at the end of every loop. An
// animation queued with AddAnimation starts `delay` seconds after the current one's (next)
// end. Nothing is drawn yet; the state is for the game and the renderer to read. In templates:
//   { "type": "SkeletonAnimation", "animations": { "RewardIdle": 1.2, "RewardTask": 0.9 },
//     "startingAnimation": "RewardIdle", "startingLoop": true }

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"

namespace engine {

class SkeletonAnimation : public AnimatedComponent {
 public:
  using Callback = std::function<void()>;

  float timeScale = 1;
  bool unscaledTime = false;
  std::string startingAnimation;  // played (on track 0) whenever it becomes active
  bool startingLoop = false;

  void AddAnimationData(std::string name, float duration);
  bool HasAnimation(std::string_view name) const;
  float AnimationDuration(std::string_view name) const;  // 0 when there is none

  // Replaces what the track plays. An unknown name is an error and changes nothing (false).
  bool SetAnimation(int track, std::string_view name, bool loop, Callback onComplete = {});
  bool SetAnimation(std::string_view name, bool loop, Callback onComplete = {}) {
    return SetAnimation(0, name, loop, std::move(onComplete));
  }
  bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0, Callback onComplete = {});
  void ClearTrack(int track);
  void ClearTracks();
  // Back to the setup pose: nothing plays.
  void SetToSetupPose() { ClearTracks(); }

  // The animation on the track (empty when none), its time and whether a one-shot has ended.
  const std::string& CurrentAnimation(int track = 0) const;
  float TrackTime(int track = 0) const;
  bool IsComplete(int track = 0) const;
  bool IsLooping(int track = 0) const;

  // Called with the animation's name whenever one completes (each loop of a looping one).
  std::function<void(const std::string&)> onAnyComplete;

  void OnEnable() override;
  void Advance(float scaledDt, float unscaledDt) override;

 private:
  struct Entry {
    std::string name;
    float duration = 0;
    bool loop = false;
    float delay = 0;
    Callback onComplete;
  };
  struct Track {
    Entry current;
    bool playing = false;
    double time = 0;
    bool complete = false;
    double waitForNext = -1;  // seconds after the end until the queued one starts; -1: not ended
    std::deque<Entry> queue;
  };
  Track* TrackAt(int track, bool create);
  const Track* TrackAt(int track) const;
  bool MakeEntry(std::string_view name, bool loop, Entry& out) const;
  void Start(Track& t, Entry e);
  // Advances one track; false when a callback changed the tracks (the step stops there).
  bool StepTrack(int index, double dt);

  struct AnimationData {
    std::string name;
    float duration;
  };
  std::vector<AnimationData> data_;
  std::vector<Track> tracks_;
  unsigned changes_ = 0;
};

}  // namespace engine
