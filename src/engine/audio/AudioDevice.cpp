#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

AudioDevice::AudioDevice() : mixer_(kSampleRate) {}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
  if (IsOpen()) return true;
  {
    std::lock_guard lock(mutex_);
    CatchUp();
  }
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
  owedFrames_ += static_cast<std::int64_t>(whole);
  if (owedFrames_ < framesUntilChange_) return;
  std::lock_guard lock(mutex_);
  CatchUp();
}

// Advancing by a and then by b leaves what advancing by a + b does, as long as no voice ends
// or is let go in between: looping voices wrap the same way, and gains are set alike.
void AudioDevice::CatchUp() const {
  if (owedFrames_ <= 0) return;
  mixer_.Advance(std::exchange(owedFrames_, 0));
  framesUntilChange_ = mixer_.FramesUntilChange();
}

bool AudioDevice::AnyEnded() const {
  std::lock_guard lock(mutex_);
  return mixer_.AnyEnded();  // the frames still owed end nothing
}

void AudioDevice::Fill(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  std::lock_guard lock(device->mutex_);
  device->mixer_.Render(reinterpret_cast<float*>(stream),
                        bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels));
}

}  // namespace engine
