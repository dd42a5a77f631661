#pragma once
// A sound held in memory in the mixer's own format (interleaved stereo float at the mixer's
// rate), so that playing it is a plain copy with a gain. Clips are shared and immutable once
// made; voices keep them alive while they play.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kChannels = 2;

  std::string name;
  int sampleRate = 0;
  std::vector<float> samples;  // frames × kChannels, interleaved left/right

  std::int64_t frames() const { return static_cast<std::int64_t>(samples.size()) / kChannels; }
  double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }

  // From samples already in memory (mono or stereo, at any rate); resampled to sampleRate.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> samples,
                                                      int channels, int rateOfSamples, int sampleRate);
  // A WAV file, or WAV bytes in memory (any format SDL_LoadWAV reads), converted to the
  // mixer's format. On failure: null and *error says why.
  static std::shared_ptr<const AudioClip> FromWavFile(std::string name, const std::string& path,
                                                      int sampleRate, std::string* error = nullptr);
  static std::shared_ptr<const AudioClip> FromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                       int sampleRate, std::string* error = nullptr);
};

}  // namespace engine
