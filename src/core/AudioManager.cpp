/*
 * Passes music and sound requests to the engine's audio system and keeps the two volumes in the
 * game's stored data. The audio system holds the live state, so nothing is cached here. A volume
 * change is clamped, applied to the audio system, read back and then stored; start-up takes the
 * opposite path, from the stored data to the audio system.
 */
#include "core/AudioManager.h"

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "engine/res/Resources.h"

SW_REGISTER_SERVICE(Audio, AudioManager);

namespace {
float Toggled(float volume) { return volume == 1.0f ? 0.0f : 1.0f; }
float Clamped(float volume) { return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume; }
}  // namespace

// Looked up in the current runtime on each call, so a runtime must exist whenever a method here is
// used.
engine::AudioSystem& AudioManager::Kit() const { return engine::Runtime::Current().System<engine::AudioSystem>(); }

void AudioManager::OnSingletonInit() {
  Kit().SetClipLoader(engine::ClipLibrary::FolderLoader((engine::Resources::Get().root() / "Sounds").string()));
  // The player's volumes from the last run.
  if (GameDataManager* data = GameEntry::GameData()) {
    // HasKey keeps the audio system's own volume when nothing was stored yet. The stored number is
    // clamped again, as it need not have come from the setter.
    if (data->HasKey(UserData::BGMVolume)) Kit().SetMusicVolume(Clamped(data->GetFloat(UserData::BGMVolume, 1)));
    if (data->HasKey(UserData::SoundVolume)) Kit().SetSoundVolume(Clamped(data->GetFloat(UserData::SoundVolume, 1)));
  }
}

void AudioManager::PlayMusic(std::string_view musicName, bool loop, engine::AudioCallback onBeganCallback,
                             engine::AudioCallback onEndCallback) {
  Kit().PlayMusic(musicName, loop, std::move(onBeganCallback), std::move(onEndCallback));
}
void AudioManager::StopMusic() { Kit().StopMusic(); }
void AudioManager::PauseMusic() { Kit().PauseMusic(); }
void AudioManager::ResumeMusic() { Kit().ResumeMusic(); }

engine::SoundPlayer AudioManager::PlaySound(std::string_view soundName, bool loop, engine::AudioCallback callBack) {
  return Kit().PlaySound(soundName, loop, std::move(callBack));
}
void AudioManager::StopSound(engine::SoundPlayer player) { Kit().StopSound(player); }
void AudioManager::StopAllSound() { Kit().StopAllSound(); }

float AudioManager::BGMVolume() const { return Kit().MusicVolume(); }
void AudioManager::SetBGMVolume(float volume) {
  Kit().SetMusicVolume(Clamped(volume));
  // Stores what the audio system reports after the change, not the raw argument. Without the data
  // service the volume still changes but is not stored.
  if (GameDataManager* data = GameEntry::GameData()) data->SetFloat(UserData::BGMVolume, BGMVolume());
}
float AudioManager::SoundVolume() const { return Kit().SoundVolume(); }
void AudioManager::SetSoundVolume(float volume) {
  Kit().SetSoundVolume(Clamped(volume));
  if (GameDataManager* data = GameEntry::GameData()) data->SetFloat(UserData::SoundVolume, SoundVolume());
}
// Goes through the setter above, so a toggle is stored too. The earlier level is not remembered:
// 0.5 becomes 1, then 0, then 1.
void AudioManager::SetBGMVolume() { SetBGMVolume(Toggled(BGMVolume())); }
void AudioManager::SetSoundVolume() { SetSoundVolume(Toggled(SoundVolume())); }
