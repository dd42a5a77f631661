/*
 * Ties a scene component's clip name, volume and loop flag to one voice in the AudioSystem. The
 * settings live here, so they can be made before anything has played; the first Play finds the
 * system, and from then on the setters also pass each change to the current voice. Enabling can
 * start the voice, while disabling, changing the clip or destroying the component stops it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::string clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp hands NaN back unchanged, because both of its comparisons are false, so NaN is
  // turned into silence first.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (audio_) audio_->SetVoiceVolume(player_, volume_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (audio_) audio_->SetVoiceLoop(player_, loop_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + gameObject().name() + "\" is disabled or inactive; \"" + clip_ +
                 "\" not played");
    return;
  }
  if (!audio_) audio_ = &Runtime::Current().System<AudioSystem>();
  // Stopping before player_ is overwritten keeps a source to one voice; afterwards the old id
  // would be lost and a looping voice could no longer be stopped from here.
  audio_->StopVoice(player_);
  player_ = audio_->PlaySource(clip_, volume_, loop_);
}

void AudioSource::Stop() {
  if (audio_) audio_->StopVoice(player_);
  player_ = {};
}

void AudioSource::Pause() {
  if (audio_) audio_->SetVoicePaused(player_, true);
}

void AudioSource::UnPause() {
  if (audio_) audio_->SetVoicePaused(player_, false);
}

bool AudioSource::isPlaying() const {
  // Null until a Play has got past the active check, so there is no voice to ask about yet.
  if (!audio_) return false;
  auto info = audio_->Info(player_);
  return info && !info->paused;
}

double AudioSource::time() const {
  if (!audio_) return 0;
  auto info = audio_->Info(player_);
  return info ? info->time : 0.0;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

namespace {

// { "type": "AudioSource", "clip": "YX_Sn_Conveyor", "volume": 0.8, "loop": true, "playOnAwake": true }
Component* MakeAudioSource(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* source = go.AddComponent<AudioSource>();
  std::string clip;
  if (ReadField(f, "clip", clip, ctx)) source->SetClip(std::move(clip));
  float volume = 1;
  if (ReadField(f, "volume", volume, ctx)) source->SetVolume(volume);
  bool loop = false;
  if (ReadField(f, "loop", loop, ctx)) source->SetLoop(loop);
  ReadField(f, "playOnAwake", source->playOnAwake, ctx);
  return source;
}

}  // namespace

SW_REGISTER_COMPONENT(AudioSource, MakeAudioSource);

}  // namespace engine
