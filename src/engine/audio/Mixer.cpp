/*
 * Keeps the list of voices and turns it into sound. Render adds each voice into the buffer with a
 * ramped gain and then limits the sum, while Advance moves the same positions on without making
 * samples. A finished voice drops its clip and is then erased, so between calls each voice in
 * voices_ has one. Ids of ended voices gather in ended_ until TakeEnded hands them over. Nothing
 * locks here; callers must keep two threads from entering at once.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {}

// Soft knee above kKnee: loud overlaps are rounded off towards full scale instead of
// being cut flat (which sounds like a crackle).
float Mixer::Limit(float x) {
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  // At the knee tanh is 0 and the slope is 1, so the curve joins the straight part without a step;
  // above it the result approaches 1 but does not pass it.
  float y = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -y : y;
}

float Mixer::Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, AudioBus bus, float volume, bool loop) {
  if (!clip) return 0;
  Voice v;
  v.id = nextId_++;
  // 0 means "no voice", so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  if (clip->frames() == 0) {  // nothing to hear: it ends at once
    // The id still goes through ended_, so a caller waiting for the end hears of it. Such a voice
    // must not enter voices_: when looping, Mix would never get through its frames and Advance
    // would take a remainder by zero.
    ended_.push_back(v.id);
    return v.id;
  }
  v.clip = std::move(clip);
  v.bus = bus;
  v.volume = Clamp01(volume);
  v.loop = loop;
  v.gain = TargetGain(v);  // attacks stay sharp; later changes ramp
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  // A stopping voice is hidden, so to callers it is gone at once although its fade is still being
  // mixed.
  for (auto& v : voices_)
    if (v.id == id && !v.stopping) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

bool Mixer::Stop(VoiceId id) {
  Voice* v = Find(id);
  if (!v) return false;
  v->stopping = true;
  // A paused voice is already silent and needs no fade; with 0 frames left the next Mix just drops
  // it.
  v->fadeLeft = v->paused ? 0 : kFadeFrames;
  ended_.push_back(id);
  return true;
}

void Mixer::StopBus(AudioBus bus) {
  // Stop marks the voice and leaves voices_ alone, so calling it inside this loop is fine.
  for (auto& v : voices_)
    if (v.bus == bus && !v.stopping) Stop(v.id);
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  if (Voice* v = Find(id)) v->paused = paused;
}

void Mixer::SetVolume(VoiceId id, float volume) {
  if (Voice* v = Find(id)) v->volume = Clamp01(volume);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  if (Voice* v = Find(id)) v->loop = loop;
}

bool Mixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

std::optional<VoiceInfo> Mixer::Info(VoiceId id) const {
  const Voice* v = Find(id);
  if (!v) return std::nullopt;
  return VoiceInfo{v->clip->name, v->bus, v->volume, v->loop, v->paused, double(v->position) / v->clip->sampleRate};
}

std::vector<VoiceId> Mixer::Voices(AudioBus bus) const {
  std::vector<VoiceId> out;
  for (auto& v : voices_)
    if (v.bus == bus && !v.stopping) out.push_back(v.id);
  return out;
}

void Mixer::SetBusVolume(AudioBus bus, float volume) { busVolume_[static_cast<int>(bus)] = Clamp01(volume); }

float Mixer::TargetGain(const Voice& v) const { return v.volume * BusVolume(v.bus); }

std::vector<VoiceId> Mixer::TakeEnded() { return std::exchange(ended_, {}); }

std::int64_t Mixer::FramesUntilChange() const {
  std::int64_t frames = std::numeric_limits<std::int64_t>::max();
  for (const Voice& v : voices_) {
    // Advance lets a stopping voice go whatever its length, so a single frame is already a change.
    if (v.stopping) return 1;
    if (v.paused || v.loop) continue;
    // A clip of 1000 frames at position 400 gives 600: AudioDevice can count up to 599 owed frames
    // before the mixer has to move. With nothing that can end, the result stays at the maximum.
    frames = std::min(frames, v.clip->frames() - v.position);
  }
  return frames;
}

void Mixer::RemoveFinished() {
  std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

// Adds the voice into out. A voice that is done drops its clip; RemoveFinished erases it.
void Mixer::Mix(Voice& v, float* out, int frames) {
  if (v.paused && !v.stopping) {
    v.gain = 0;  // resuming ramps in from silence
    return;
  }
  const std::int64_t clipFrames = v.clip->frames();
  const float* src = v.clip->samples.data();
  int todo = frames;
  float g0 = v.gain;
  float g1 = v.stopping ? 0.0f : TargetGain(v);
  int ramp = v.stopping ? v.fadeLeft : std::min(frames, kFadeFrames);
  if (v.stopping) todo = std::min(todo, v.fadeLeft);
  int done = 0;
  while (todo > 0) {
    // A chunk stops at the clip's end so a loop can wrap inside one buffer: 30 frames from
    // position 90 of a 100-frame clip are mixed as 10 and then 20, leaving position 20.
    int chunk = static_cast<int>(std::min<std::int64_t>(todo, clipFrames - v.position));
    const float* s = src + v.position * AudioClip::kChannels;
    float* d = out + done * AudioClip::kChannels;
    for (int i = 0; i < chunk; ++i) {
      // Counted from the start of the buffer, not of the chunk, so a loop that wraps does not
      // restart the ramp. From 0 to 1 over 4 frames the gains are 0.25, 0.5, 0.75 and 1.
      int k = done + i;
      float g = k < ramp ? g0 + (g1 - g0) * float(k + 1) / float(ramp) : g1;
      d[2 * i] += s[2 * i] * g;
      d[2 * i + 1] += s[2 * i + 1] * g;
    }
    done += chunk;
    todo -= chunk;
    v.position += chunk;
    if (v.position >= clipFrames) {
      if (v.loop && !v.stopping) {
        v.position = 0;
      } else {
        // Stop has already queued a stopping voice; queuing it here as well would report its end
        // twice.
        if (!v.stopping) ended_.push_back(v.id);
        v.clip.reset();
        return;
      }
    }
  }
  if (v.stopping) {
    // Lets the fade carry on in the next buffer at the same slope: from gain 0.5 with 100 frames
    // left, mixing 40 leaves 0.3 and 60 frames.
    if (ramp > 0) v.gain = g0 * (1.0f - float(done) / float(ramp));
    v.fadeLeft -= done;
    if (v.fadeLeft <= 0) v.clip.reset();
    return;
  }
  v.gain = g1;
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + std::size_t(frames) * AudioClip::kChannels, 0.0f);
  for (auto& v : voices_) Mix(v, out, frames);
  // Erasing waits until the loop is over, because it would invalidate the iteration over voices_.
  RemoveFinished();
  for (std::size_t i = 0; i < std::size_t(frames) * AudioClip::kChannels; ++i) out[i] = Limit(out[i]);
}

void Mixer::Advance(std::int64_t frames) {
  if (frames <= 0) return;
  for (auto& v : voices_) {
    if (v.stopping) {
      v.clip.reset();
      continue;
    }
    if (v.paused) {
      v.gain = 0;
      continue;
    }
    const std::int64_t clipFrames = v.clip->frames();
    v.position += frames;
    if (v.position >= clipFrames) {
      if (v.loop) {
        // Owed frames can span several rounds of the loop: position 90 plus 230 in a 100-frame
        // clip is 320, which wraps to 20.
        v.position %= clipFrames;
      } else {
        ended_.push_back(v.id);
        v.clip.reset();
        continue;
      }
    }
    // No samples are made, so the ramp counts as finished and a later Render starts from the
    // target gain.
    v.gain = TargetGain(v);
  }
  RemoveFinished();
}

}  // namespace engine
