#pragma once
// Music and sound effects: the game's facade over the engine's audio kit. One music track at
// a time ("TX_bgm" loops from the moment the loading page closes); any number of sounds.
// Clips are loaded by name from the assets' Sounds folder. The music and sound volumes are the
// player's settings: stored ("BGMVolume", "SoundVolume") when set and applied at start-up.

#include <string_view>

#include "core/Singleton.h"
#include "engine/audio/AudioSystem.h"

class AudioManager : public SingletonComponent<AudioManager> {
 public:
  void PlayMusic(std::string_view musicName, bool loop = true, engine::AudioCallback onBeganCallback = {},
                 engine::AudioCallback onEndCallback = {});
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();

  engine::SoundPlayer PlaySound(std::string_view soundName, bool loop = false, engine::AudioCallback callBack = {});
  void StopSound(engine::SoundPlayer player);
  void StopAllSound();

  float BGMVolume() const;
  void SetBGMVolume(float volume);
  float SoundVolume() const;
  void SetSoundVolume(float volume);
  // Toggles: exactly 1 becomes 0, anything else becomes 1.
  void SetBGMVolume();
  void SetSoundVolume();

  engine::AudioSystem& Kit() const;

 protected:
  void OnSingletonInit() override;
};
