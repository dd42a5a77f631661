#pragma once
// A sound placed on a scene object (a belt's hum, a worker's footsteps, the ambient loops).
// It plays through the runtime's AudioSystem at its own volume; the game sets that volume from
// its sound setting. Disabling the component or deactivating its object stops it; with
// playOnAwake it starts whenever it becomes active and enabled. In templates:
//   { "type": "AudioSource", "clip": "YX_Sn_Footstep", "volume": 1, "loop": true, "playOnAwake": false }

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clip) : clip_(std::move(clip)) {}
  ~AudioSource() override;

  bool playOnAwake = false;

  const std::string& clip() const { return clip_; }
  void SetClip(std::string clip);  // stops what it was playing
  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1, also on the playing sound
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // From the start of the clip. On a disabled source or an inactive object it warns and
  // plays nothing.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;  // playing and not paused
  double time() const;     // seconds into the clip, 0 when not playing
  SoundPlayer player() const { return player_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string clip_;
  float volume_ = 1;
  bool loop_ = false;
  AudioSystem* audio_ = nullptr;  // the runtime's, found on the first play; it outlives the scene
  SoundPlayer player_;
};

}  // namespace engine
