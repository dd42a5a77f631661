#pragma once
// The ambient sound sources placed below its scene object (inactive ones too), collected once
// at creation, so that the settings page can set their volume together. The scene places it
// ("Gu_AudioManager" with the ambient loops below it); created, its sources start at the
// stored sound volume.

#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
}

class Gu_AudioManager : public SingletonComponent<Gu_AudioManager> {
 public:
  void SettEnvSoundVolume(float volume);
  std::vector<engine::AudioSource*> Sources() const;

 protected:
  void OnSingletonInit() override;

 private:
  std::vector<engine::WeakRef<engine::AudioSource>> sources_;
};
