#pragma once
// The sound card, through SDL's audio callback. SDL's audio thread is the only other thread
// in the game: it renders from the mixer under the lock below, and everything else touches
// the mixer through With() on the main thread. When no device can be had (the dummy driver,
// no sound card) nothing is heard, and Advance moves playback on by the game's real time, so
// what plays, where it is and when it ends behave the same (and deterministically).

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioDevice {
 public:
  static constexpr int kSampleRate = 48000;

  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default output. False (and silent) when there is none or the driver is "dummy".
  bool Open();
  void Close();
  bool IsOpen() const { return device_ != 0; }
  const std::string& driverName() const { return driver_; }
  int sampleRate() const { return kSampleRate; }

  // Runs f(mixer) under the lock shared with the audio thread. Keep f short.
  template <typename F>
  decltype(auto) With(F&& f) {
    std::lock_guard lock(mutex_);
    CatchUp();
    struct Rearm {  // f may start, stop, pause or loop a voice
      const AudioDevice& device;
      ~Rearm() { device.framesUntilChange_ = device.mixer_.FramesUntilChange(); }
    } rearm{*this};
    return std::forward<F>(f)(mixer_);
  }
  template <typename F>
  decltype(auto) With(F&& f) const {
    std::lock_guard lock(mutex_);
    CatchUp();
    return std::forward<F>(f)(static_cast<const Mixer&>(mixer_));
  }

  // Without an open device: moves playback on by seconds of real time. With one the audio
  // thread keeps time and this does nothing.
  void Advance(double seconds);
  // Whether a voice ended that the main thread has not taken yet (Mixer::TakeEnded).
  bool AnyEnded() const;

 private:
  static void Fill(void* self, unsigned char* stream, int bytes);
  // Under the lock: moves the mixer on by the frames Advance still owes it.
  void CatchUp() const;

  mutable std::mutex mutex_;
  // Without a device, Advance only counts the frames it owes the mixer until a voice could end
  // (or a stopped one be let go); everything that looks at the mixer first has them paid, so
  // it sees what advancing every frame would have left.
  mutable Mixer mixer_;
  mutable std::int64_t owedFrames_ = 0;
  mutable std::int64_t framesUntilChange_ = 0;
  std::uint32_t device_ = 0;
  bool subsystem_ = false;  // SDL's audio subsystem initialised by us
  std::string driver_;
  double pendingFrames_ = 0;
};

}  // namespace engine
