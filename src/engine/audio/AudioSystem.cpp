/*
 * Turns names into clips and clips into voices, and reports back when voices end. Every way of
 * playing goes through Start, which keeps the end callback under the voice's id. Mixer calls run
 * inside device_.With, under the lock shared with the audio thread, while music_, onEnd_ and the
 * clips stay outside that lock and belong to the main thread. An end travels back through Update:
 * the mixer queues the id, and DeliverEnds takes the queue, clears music_ if it matches and runs
 * the callback.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem() : clips_(AudioDevice::kSampleRate) {}

AudioSystem::~AudioSystem() { device_.Close(); }

bool AudioSystem::OpenDevice() { return device_.Open(); }

void AudioSystem::CloseDevice() { device_.Close(); }

SoundPlayer AudioSystem::Start(std::shared_ptr<const AudioClip> clip, AudioBus bus, float volume, bool loop,
                               AudioCallback onEnd) {
  if (!clip) return {};
  VoiceId id = device_.With([&](Mixer& m) { return m.Play(std::move(clip), bus, volume, loop); });
  // The end may be queued before this line runs, by an empty clip or by the audio thread. The
  // callback is still found, since the queue is emptied in DeliverEnds, on this same thread.
  if (onEnd) onEnd_[id] = std::move(onEnd);
  return SoundPlayer{id};
}

void AudioSystem::PlayMusic(std::string_view name, bool loop, AudioCallback onBegan, AudioCallback onEnd) {
  auto clip = clips_.Get(name);
  if (!clip) return;  // the current track goes on
  // The old track's onEnd does not run here but in the next DeliverEnds. By then music_ holds the
  // new id, so the old end does not clear it.
  StopMusic();
  SoundPlayer player = Start(std::move(clip), AudioBus::Music, 1.0f, loop, std::move(onEnd));
  music_ = player.id;
  if (onBegan) onBegan();
}

void AudioSystem::StopMusic() {
  if (music_ != 0) device_.With([&](Mixer& m) { return m.Stop(music_); });
  music_ = 0;
}

void AudioSystem::PauseMusic() {
  device_.With([&](Mixer& m) { m.SetPaused(music_, true); });
}

void AudioSystem::ResumeMusic() {
  device_.With([&](Mixer& m) { m.SetPaused(music_, false); });
}

// music_ can keep the id of a track that has ended until the next Update, so the mixer is asked
// rather than music_ compared with 0.
bool AudioSystem::IsMusicPlaying() const { return IsPlaying(SoundPlayer{music_}); }

bool AudioSystem::IsMusicPaused() const {
  auto info = Info(SoundPlayer{music_});
  return info && info->paused;
}

std::string AudioSystem::musicName() const {
  auto info = Info(SoundPlayer{music_});
  return info ? info->clip : std::string();
}

double AudioSystem::MusicTime() const {
  auto info = Info(SoundPlayer{music_});
  return info ? info->time : 0.0;
}

float AudioSystem::MusicVolume() const {
  return device_.With([](const Mixer& m) { return m.BusVolume(AudioBus::Music); });
}

void AudioSystem::SetMusicVolume(float volume) {
  device_.With([&](Mixer& m) { m.SetBusVolume(AudioBus::Music, volume); });
}

SoundPlayer AudioSystem::PlaySound(std::string_view name, bool loop, AudioCallback onEnd) {
  return Start(clips_.Get(name), AudioBus::Sound, 1.0f, loop, std::move(onEnd));
}

void AudioSystem::StopSound(SoundPlayer player) { StopVoice(player); }

void AudioSystem::StopAllSound() {
  device_.With([](Mixer& m) { m.StopBus(AudioBus::Sound); });
}

std::vector<std::string> AudioSystem::PlayingSounds() const {
  return device_.With([](const Mixer& m) {
    std::vector<std::string> names;
    // Voices lists just the ids Info can find, and one lock covers both calls, so no voice can end
    // in between and leave the optional empty.
    for (VoiceId id : m.Voices(AudioBus::Sound)) names.push_back(m.Info(id)->clip);
    return names;
  });
}

float AudioSystem::SoundVolume() const {
  return device_.With([](const Mixer& m) { return m.BusVolume(AudioBus::Sound); });
}

void AudioSystem::SetSoundVolume(float volume) {
  device_.With([&](Mixer& m) { m.SetBusVolume(AudioBus::Sound, volume); });
}

bool AudioSystem::IsPlaying(SoundPlayer player) const {
  return player && device_.With([&](const Mixer& m) { return m.IsPlaying(player.id); });
}

std::optional<VoiceInfo> AudioSystem::Info(SoundPlayer player) const {
  if (!player) return std::nullopt;
  return device_.With([&](const Mixer& m) { return m.Info(player.id); });
}

SoundPlayer AudioSystem::PlaySource(std::string_view name, float volume, bool loop, AudioCallback onEnd) {
  return Start(clips_.Get(name), AudioBus::Source, volume, loop, std::move(onEnd));
}

void AudioSystem::StopVoice(SoundPlayer player) {
  if (player) device_.With([&](Mixer& m) { return m.Stop(player.id); });
}

void AudioSystem::SetVoicePaused(SoundPlayer player, bool paused) {
  device_.With([&](Mixer& m) { m.SetPaused(player.id, paused); });
}

void AudioSystem::SetVoiceVolume(SoundPlayer player, float volume) {
  device_.With([&](Mixer& m) { m.SetVolume(player.id, volume); });
}

void AudioSystem::SetVoiceLoop(SoundPlayer player, bool loop) {
  device_.With([&](Mixer& m) { m.SetLoop(player.id, loop); });
}

void AudioSystem::Update(double realSeconds) {
  // Time moves first, so a sound that ends within this frame has its callback run in this same
  // Update.
  device_.Advance(realSeconds);
  DeliverEnds();
}

void AudioSystem::OnEndOfFrame() { Update(Time::unscaledDeltaTime()); }

void AudioSystem::Render(float* out, int frames) {
  // With pays the frames Advance still owes before mixing, so out continues from the current
  // playback position.
  device_.With([&](Mixer& m) { m.Render(out, frames); });
}

void AudioSystem::DeliverEnds() {
  if (!device_.AnyEnded()) return;
  // The lock is released before the loop starts. The mutex is not recursive, so a callback that
  // played a sound under it would lock it twice.
  auto ended = device_.With([](Mixer& m) { return m.TakeEnded(); });
  for (VoiceId id : ended) {
    // Cleared before the callback runs, so music started inside the callback keeps its own id in
    // music_.
    if (id == music_) music_ = 0;
    auto it = onEnd_.find(id);
    if (it == onEnd_.end()) continue;
    AudioCallback callback = std::move(it->second);
    // The entry is gone before the call, so the callback runs once even if it leads back into
    // Update.
    onEnd_.erase(it);
    callback();  // may play or stop anything; the list above is already taken
  }
}

}  // namespace engine
