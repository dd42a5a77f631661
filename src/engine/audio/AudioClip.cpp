/*
 * Builds audio clips of interleaved float samples at a requested rate from a WAV file, WAV bytes
 * or raw floats. The loaders form a chain: FromWavFile reads the bytes, FromWavBytes decodes them
 * with SDL, and Convert changes the format and channels before Resample changes the rate.
 * FromSamples enters the chain at Convert. Failure is a null pointer, with a message where the
 * caller passed a string for it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <fstream>
#include <iterator>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Cubic (Catmull-Rom) resampling of interleaved stereo. Indices wrap around the clip, so a
// clip that loops stays seamless; for a one-shot the wrap only touches its silent ends.
std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate) {
  const std::int64_t inFrames = static_cast<std::int64_t>(in.size()) / AudioClip::kChannels;
  // The empty case must leave here, since the wrapping below takes a remainder by inFrames.
  if (fromRate == toRate || inFrames == 0) return in;
  // Adding half of fromRate rounds to the nearest frame: 1000 frames from 44100 to 48000 are
  // 1088.4 and become 1088.
  const std::int64_t outFrames = (inFrames * toRate + fromRate / 2) / fromRate;
  std::vector<float> out(static_cast<std::size_t>(outFrames) * AudioClip::kChannels);
  // Taken from the frame counts, not the rates, so the rounded output spans exactly one pass of
  // the input and the loop point stays in place.
  const double step = double(inFrames) / double(outFrames);
  auto at = [&](std::int64_t frame, int channel) {
    frame %= inFrames;
    // The remainder of a negative number is negative in C++: frame -1 of 1000 stays -1 and becomes
    // 999, the last frame.
    if (frame < 0) frame += inFrames;
    return in[static_cast<std::size_t>(frame) * AudioClip::kChannels + channel];
  };
  for (std::int64_t i = 0; i < outFrames; ++i) {
    double pos = double(i) * step;
    auto base = static_cast<std::int64_t>(pos);
    float t = static_cast<float>(pos - double(base));
    for (int c = 0; c < AudioClip::kChannels; ++c) {
      float p0 = at(base - 1, c), p1 = at(base, c), p2 = at(base + 1, c), p3 = at(base + 2, c);
      // The curve passes through p1 at t = 0 and approaches p2 at t = 1. Between them it can
      // overshoot: 0, 1, 1, 0 gives 1.125 at t = 0.5, and nothing here clamps it.
      float v = p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
      out[static_cast<std::size_t>(i) * AudioClip::kChannels + c] = v;
    }
  }
  return out;
}

// Bytes of the given format to stereo float through SDL's converter (at the same rate: its
// resampler pads the ends, which would put a seam into loops), then to sampleRate.
std::shared_ptr<const AudioClip> Convert(std::string name, const void* data, int bytes, SDL_AudioFormat format,
                                         int channels, int rate, int sampleRate, std::string* error) {
  SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                               AudioClip::kChannels, rate);
  if (!stream) {
    SetError(error, std::string("cannot convert the audio format: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<float> samples;
  // The flush makes SDL release the tail it holds back for more input; without it the end of the
  // clip could be missing.
  bool ok = (bytes == 0 || SDL_AudioStreamPut(stream, data, bytes) == 0) && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    int available = SDL_AudioStreamAvailable(stream);
    samples.resize(static_cast<std::size_t>(available) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, samples.data(), available);
    ok = got >= 0;
    // Trims to what was really delivered and to whole frames: with two channels, 20 bytes are 5
    // floats, of which 4 are kept.
    if (ok) samples.resize(static_cast<std::size_t>(got) / sizeof(float) / AudioClip::kChannels * AudioClip::kChannels);
  }
  // The SDL message is read before the stream is freed, so that later SDL calls cannot replace it.
  if (!ok) SetError(error, std::string("audio conversion failed: ") + SDL_GetError());
  SDL_FreeAudioStream(stream);
  if (!ok) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->samples = Resample(samples, rate, sampleRate);
  return clip;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples,
                                                        int channels, int rateOfSamples, int sampleRate) {
  // Bad arguments give null without a message, as this entry point has no error parameter.
  if (channels < 1 || rateOfSamples <= 0 || sampleRate <= 0) return nullptr;
  return Convert(std::move(name), samples.data(), static_cast<int>(samples.size_bytes()), AUDIO_F32SYS,
                 channels, rateOfSamples, sampleRate, nullptr);
}

std::shared_ptr<const AudioClip> AudioClip::FromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                         int sampleRate, std::string* error) {
  // SDL reads straight from the caller's bytes without copying, so they must stay alive until the
  // WAV is loaded.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    SetError(error, SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The argument 1 makes SDL close rw on success and on failure alike, so it must not be closed
  // again here.
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
    SetError(error, std::string("not a readable WAV file: ") + SDL_GetError());
    return nullptr;
  }
  auto clip = Convert(std::move(name), buffer, static_cast<int>(length), wavFormat.format, wavFormat.channels, wavFormat.freq,
                      sampleRate, error);
  // The buffer belongs to SDL and can go now, because Convert has put the samples into the clip's
  // own vector.
  SDL_FreeWAV(buffer);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromWavFile(std::string name, const std::string& path, int sampleRate,
                                                        std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path);
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Collects the inner message separately so that the path can be put in front of it.
  std::string why;
  auto clip = FromWavBytes(std::move(name), bytes, sampleRate, &why);
  if (!clip) SetError(error, path + ": " + why);
  return clip;
}

}  // namespace engine
