#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

AudioDevice::AudioDevice() : mixer_(kSampleRate) {}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
  if (IsOpen()) return true;
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Info(std::string("Audio: no output device (") + SDL_GetError() + "); playing silently");
      return false;
    }
    subsystem_ = true;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  if (driver_ == "dummy") {
    // The dummy driver would run its own clock on a thread; keeping time ourselves instead
    // makes headless runs repeatable.
    Log::Info("Audio: dummy driver; playing silently");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::kChannels;
  want.samples = 1024;
  want.callback = &AudioDevice::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Info(std::string("Audio: cannot open the output device (") + SDL_GetError() + "); playing silently");
    return false;
  }
  pendingFrames_ = 0;
  SDL_PauseAudioDevice(device_, 0);
  Log::Info("Audio: playing through " + driver_);
  return true;
}

void AudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

void AudioDevice::Advance(double seconds) {
  if (IsOpen() || !(seconds > 0)) return;
  pendingFrames_ += seconds * kSampleRate;
  double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  std::lock_guard lock(mutex_);
  mixer_.Advance(static_cast<std::int64_t>(whole));
}

void AudioDevice::Fill(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  std::lock_guard lock(device->mutex_);
  device->mixer_.Render(reinterpret_cast<float*>(stream),
                        bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels));
}

}  // namespace engine
