#pragma once
// Mixes the playing voices into interleaved stereo float. Single-threaded by itself: the
// audio device guards it with a lock when SDL's audio thread renders from it.
//
// A voice plays a clip on a bus (music, sounds, scene sources) with its own volume; its gain
// is volume × the bus volume. Gain changes are ramped over one render block and a stopped
// voice fades out over a few milliseconds, so neither clicks. A voice ends when its clip runs
// out (unless it loops) or when it is stopped; each end is reported once by TakeEnded.
// The sum is limited softly above kKnee, so loud overlaps never clip.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioBus { Music, Sound, Source };
inline constexpr int kAudioBusCount = 3;

using VoiceId = std::uint32_t;  // 0 is never a voice

struct VoiceInfo {
  std::string clip;
  AudioBus bus = AudioBus::Sound;
  float volume = 1;
  bool loop = false;
  bool paused = false;
  double time = 0;  // seconds into the clip
};

class Mixer {
 public:
  static constexpr int kFadeFrames = 256;
  static constexpr float kKnee = 0.8f;  // output above this is limited softly, never past 1

  explicit Mixer(int sampleRate);

  int sampleRate() const { return sampleRate_; }

  // Starts the clip from its beginning; null clip: nothing plays and 0 is answered.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, AudioBus bus, float volume, bool loop);
  // Ends the voice now (it fades out inside the next block). False when it was not playing.
  bool Stop(VoiceId id);
  void StopBus(AudioBus bus);
  void SetPaused(VoiceId id, bool paused);
  void SetVolume(VoiceId id, float volume);
  void SetLoop(VoiceId id, bool loop);

  // Playing (paused included) and not yet ended.
  bool IsPlaying(VoiceId id) const;
  std::optional<VoiceInfo> Info(VoiceId id) const;
  std::vector<VoiceId> Voices(AudioBus bus) const;

  float BusVolume(AudioBus bus) const { return busVolume_[static_cast<int>(bus)]; }
  void SetBusVolume(AudioBus bus, float volume);

  // Writes frames × 2 samples and moves every voice on by that many frames.
  void Render(float* out, int frames);
  // Moves every voice on without producing sound (no device: time still passes).
  void Advance(std::int64_t frames);
  // The voices that ended since the last call, in the order they ended.
  std::vector<VoiceId> TakeEnded();
  bool AnyEnded() const { return !ended_.empty(); }
  // How many frames Advance may move on before a voice ends by itself or a stopped one is let
  // go (1 while one is stopping); the largest number when none can.
  std::int64_t FramesUntilChange() const;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    AudioBus bus = AudioBus::Sound;
    float volume = 1;
    float gain = 0;  // gain reached at the end of the last block; ramps start here
    bool loop = false;
    bool paused = false;
    bool stopping = false;  // fading out after Stop; already reported as ended
    int fadeLeft = 0;
    std::int64_t position = 0;  // frame
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  float TargetGain(const Voice& v) const;
  void Mix(Voice& v, float* out, int frames);
  void RemoveFinished();
  static float Clamp01(float v);
  static float Limit(float x);

  int sampleRate_;
  VoiceId nextId_ = 1;
  float busVolume_[kAudioBusCount] = {1, 1, 1};
  std::vector<Voice> voices_;
  std::vector<VoiceId> ended_;
};

}  // namespace engine
