#pragma once
// The audio kit the game plays through: one music track at a time, any number of sound
// effects, and the voices of scene audio sources, with clips loaded by name.
//
//   auto& audio = Runtime::Current().System<AudioSystem>();
//   audio.PlayMusic("TX_bgm", true);
//   SoundPlayer p = audio.PlaySound("TX_Sn_showPop", false, [] { /* it ended */ });
//
// Gains: music × MusicVolume, sounds × SoundVolume; a scene source's gain is its own volume
// (the game sets it from its settings). Volumes are 0..1.
//
// Callbacks run on the main thread, never from the audio thread: onBegan at once inside
// PlayMusic; onEnd once, from Update (the runtime calls it at the end of every frame), after
// the track or sound ended by itself, was stopped, or was replaced by other music. A name
// that no clip has logs an error naming it; nothing plays and no callback runs.
//
// Without a device (the default until OpenDevice, and always under the dummy driver) the
// same state is kept and Update moves playback on by the frame's real time.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/scene/Runtime.h"

namespace engine {

using AudioCallback = std::function<void()>;

// A playing sound. It stays a valid value after the sound ended; it then answers false to
// IsPlaying and stopping it does nothing. The empty player (id 0) is what a failed play gives.
struct SoundPlayer {
  VoiceId id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(SoundPlayer, SoundPlayer) = default;
};

class AudioSystem : public FrameSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Window mode opens the sound card; false when there is none (then silent, as headless).
  bool OpenDevice();
  void CloseDevice();
  bool HasDevice() const { return device_.IsOpen(); }
  int sampleRate() const { return device_.sampleRate(); }

  ClipLibrary& clips() { return clips_; }
  // Clips come through this loader from now on (the game's resource loader).
  void SetClipLoader(ClipLibrary::Loader loader) { clips_.SetLoader(std::move(loader)); }

  // Music. A track replaces the current one (whose onEnd then runs); an unknown name leaves
  // the current one playing.
  void PlayMusic(std::string_view name, bool loop = true, AudioCallback onBegan = {}, AudioCallback onEnd = {});
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  bool IsMusicPlaying() const;  // a track is current, paused or not
  bool IsMusicPaused() const;
  std::string musicName() const;  // the current track, "" when none
  double MusicTime() const;       // seconds into the current track
  float MusicVolume() const;
  void SetMusicVolume(float volume);

  // Sound effects.
  SoundPlayer PlaySound(std::string_view name, bool loop = false, AudioCallback onEnd = {});
  void StopSound(SoundPlayer player);
  void StopAllSound();
  std::vector<std::string> PlayingSounds() const;  // clip names, oldest first
  float SoundVolume() const;
  void SetSoundVolume(float volume);

  // Any voice (music, sound or source).
  bool IsPlaying(SoundPlayer player) const;
  std::optional<VoiceInfo> Info(SoundPlayer player) const;

  // Voices of scene audio sources (AudioSource).
  SoundPlayer PlaySource(std::string_view name, float volume, bool loop, AudioCallback onEnd = {});
  void StopVoice(SoundPlayer player);
  void SetVoicePaused(SoundPlayer player, bool paused);
  void SetVoiceVolume(SoundPlayer player, float volume);
  void SetVoiceLoop(SoundPlayer player, bool loop);

  // The main-thread pump: delivers end callbacks and, without a device, moves playback on.
  void Update(double realSeconds);
  void OnEndOfFrame() override;

  // Mixes the next frames straight into out (frames × 2 floats). For use without a device:
  // tests and rendering to a file. Playback moves on as it would on a device.
  void Render(float* out, int frames);

 private:
  SoundPlayer Start(std::shared_ptr<const AudioClip> clip, AudioBus bus, float volume, bool loop,
                    AudioCallback onEnd);
  void DeliverEnds();

  ClipLibrary clips_;
  AudioDevice device_;
  VoiceId music_ = 0;
  std::map<VoiceId, AudioCallback> onEnd_;  // main thread only
};

}  // namespace engine
