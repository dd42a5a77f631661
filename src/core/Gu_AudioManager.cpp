#include "core/Gu_AudioManager.h"

#include "core/GameEntry.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

SW_REGISTER_SERVICE(GuAudio, Gu_AudioManager);

void Gu_AudioManager::OnSingletonInit() {
  sources_.clear();
  for (engine::AudioSource* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true)) sources_.emplace_back(s);
}

void Gu_AudioManager::SettEnvSoundVolume(float volume) {
  for (auto& s : sources_)
    if (engine::AudioSource* source = s.Get()) source->SetVolume(volume);
}

std::vector<engine::AudioSource*> Gu_AudioManager::Sources() const {
  std::vector<engine::AudioSource*> out;
  for (auto& s : sources_)
    if (engine::AudioSource* source = s.Get()) out.push_back(source);
  return out;
}
