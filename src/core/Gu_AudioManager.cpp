/*
 * Collects the audio sources below its object once, as weak references, and sets one volume on
 * whichever are still alive. Sources added below the object later are not picked up unless the
 * init runs again.
 */
#include "core/Gu_AudioManager.h"

#include "core/AudioManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
engine::Component* MakeGuAudioManager(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<Gu_AudioManager>();
}
}  // namespace

SW_REGISTER_COMPONENT(Gu_AudioManager, MakeGuAudioManager);
SW_REGISTER_SERVICE(GuAudio, Gu_AudioManager);

void Gu_AudioManager::OnSingletonInit() {
  sources_.clear();
  for (engine::AudioSource* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true)) sources_.emplace_back(s);
  // The ambience keeps the sound volume the player chose in an earlier run.
  GameDataManager* data = GameEntry::GameData();
  AudioManager* audio = GameEntry::Audio();
  // Without a stored volume, or while either service is absent, the sources keep the volume they
  // already have.
  if (data && audio && data->HasKey(UserData::SoundVolume)) SettEnvSoundVolume(audio->SoundVolume());
}

void Gu_AudioManager::SettEnvSoundVolume(float volume) {
  for (auto& s : sources_)
    if (engine::AudioSource* source = s.Get()) source->SetVolume(volume);
}

// Gives a fresh list of raw pointers to the living sources; it can be shorter than sources_ once
// some have been destroyed.
std::vector<engine::AudioSource*> Gu_AudioManager::Sources() const {
  std::vector<engine::AudioSource*> out;
  for (auto& s : sources_)
    if (engine::AudioSource* source = s.Get()) out.push_back(source);
  return out;
}
