// Mixing of voices: loops, ends, gains, stop fades, pause (engine/audio/Mixer.h).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

// Tests play small synthetic clips with known sample values through a Mixer and compare the
// rendered left channel, the voice state or the list of ended voices with numbers worked out by
// hand. MakeClip supplies the input. Render pulls interleaved stereo output and moves the playing
// voices forward, while Advance moves them without producing output. TakeEnded empties the list it
// returns, so where a test calls it matters. Each test makes its own mixers, so no voice or volume
// carries over.
constexpr int kRate = 48000;

// A stereo clip whose frame i holds value(i) on both channels.
template <typename F>
std::shared_ptr<const AudioClip> MakeClip(int frames, F value) {
  // Two equal samples are pushed per frame, so 100 frames give 200 samples. value runs twice for
  // each i and must answer the same both times.
  auto clip = std::make_shared<AudioClip>();
  clip->name = "test";
  clip->sampleRate = kRate;
  for (int i = 0; i < frames; ++i) {
    clip->samples.push_back(value(i));
    clip->samples.push_back(value(i));
  }
  return clip;
}

std::vector<float> Render(Mixer& m, int frames) {
  std::vector<float> out(std::size_t(frames) * 2, -9.0f);  // must all be overwritten
  m.Render(out.data(), frames);
  return out;
}

// Samples alternate left and right, so frame 3 has its left sample at index 6.
float Left(const std::vector<float>& out, int frame) { return out[std::size_t(frame) * 2]; }

}  // namespace

TEST(MixerTest, LoopingVoiceWrapsSeamlesslyAndKeepsPlaying) {
  Mixer m(kRate);
  auto clip = MakeClip(100, [](int i) { return i / 200.0f; });
  VoiceId id = m.Play(clip, AudioBus::Sound, 1, true);
  auto out = Render(m, 250);
  // 250 frames are two and a half passes: frame 99 holds 99/200, frame 100 is back at 0, and the
  // position ends at 50.
  for (int f = 0; f < 250; ++f) ASSERT_FLOAT_EQ(Left(out, f), (f % 100) / 200.0f) << "frame " << f;
  EXPECT_TRUE(m.IsPlaying(id));
  EXPECT_TRUE(m.TakeEnded().empty());
  EXPECT_DOUBLE_EQ(m.Info(id)->time, 50.0 / kRate);

  m.Advance(1030);  // 50 + 1030 = 1080 → 80 into the clip
  EXPECT_DOUBLE_EQ(m.Info(id)->time, 80.0 / kRate);
}

TEST(MixerTest, OneShotEndsOnceWhetherRenderedOrAdvanced) {
  for (bool rendered : {true, false}) {
    SCOPED_TRACE(rendered ? "Render" : "Advance");
    Mixer m(kRate);
    VoiceId id = m.Play(MakeClip(100, [](int) { return 0.5f; }), AudioBus::Sound, 1, false);
    if (rendered) {
      auto out = Render(m, 150);
      EXPECT_FLOAT_EQ(Left(out, 99), 0.5f);
      EXPECT_FLOAT_EQ(Left(out, 100), 0.0f);
    } else {
      // 99 of the 100 frames leave the voice one frame short of its end, so the single frame after
      // it must be what ends it.
      m.Advance(99);
      EXPECT_TRUE(m.IsPlaying(id));
      m.Advance(1);
    }
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_EQ(m.TakeEnded(), std::vector<VoiceId>{id});
    EXPECT_TRUE(m.TakeEnded().empty());
    EXPECT_TRUE(m.Voices(AudioBus::Sound).empty());
  }
}

TEST(MixerTest, GainIsVoiceVolumeTimesBusVolumeAndChangesRamp) {
  struct Case { AudioBus bus; float voice, busVolume, expected; };
  for (const Case& c : {Case{AudioBus::Sound, 1, 1, 0.8f}, Case{AudioBus::Sound, 0.5f, 0.5f, 0.2f},
                        Case{AudioBus::Music, 1, 0.25f, 0.2f}, Case{AudioBus::Source, 0.5f, 1, 0.4f},
                        Case{AudioBus::Sound, 2.0f, 1, 0.8f} /* volumes clamp to 1 */,
                        Case{AudioBus::Sound, -1.0f, 1, 0.0f}}) {
    Mixer m(kRate);
    m.SetBusVolume(c.bus, c.busVolume);
    m.Play(MakeClip(4000, [](int) { return 0.8f; }), c.bus, c.voice, false);
    auto out = Render(m, 10);
    // Volumes set before the first render apply in full from frame 0, with no ramp: 0.8 × 0.5 ×
    // 0.5 gives 0.2.
    EXPECT_NEAR(Left(out, 0), c.expected, 1e-6) << "voice " << c.voice << " bus " << c.busVolume;
  }

  Mixer m(kRate);
  VoiceId id = m.Play(MakeClip(4000, [](int) { return 0.8f; }), AudioBus::Sound, 1, false);
  m.SetBusVolume(AudioBus::Sound, 0.5f);  // a playing sound follows the bus, without a jump
  // The bus gain slides from 1 to 0.5 over kFadeFrames: about 0.8 at the start, 0.8 × 0.75 = 0.6
  // halfway, and 0.4 once the ramp is over.
  auto out = Render(m, Mixer::kFadeFrames * 2);
  EXPECT_GT(Left(out, 0), 0.75f);
  EXPECT_NEAR(Left(out, Mixer::kFadeFrames / 2), 0.6f, 0.01f);
  EXPECT_NEAR(Left(out, Mixer::kFadeFrames + 10), 0.4f, 1e-6);
  m.SetVolume(id, 0.5f);
  // The voice volume multiplies the bus volume that is still in force, so 0.4 becomes 0.2.
  out = Render(m, Mixer::kFadeFrames * 2);
  EXPECT_NEAR(Left(out, Mixer::kFadeFrames + 10), 0.2f, 1e-6);
}

TEST(MixerTest, StopEndsAtOnceAndFadesOutWithoutAClick) {
  Mixer m(kRate);
  VoiceId id = m.Play(MakeClip(48000, [](int) { return 0.5f; }), AudioBus::Sound, 1, true);
  Render(m, 64);
  EXPECT_TRUE(m.Stop(id));
  EXPECT_FALSE(m.IsPlaying(id));
  EXPECT_FALSE(m.Stop(id));
  // The end is reported by Stop itself, before any frame of the fade has been rendered.
  EXPECT_EQ(m.TakeEnded(), std::vector<VoiceId>{id});

  auto out = Render(m, Mixer::kFadeFrames + 64);
  EXPECT_GT(Left(out, 0), 0.45f);
  for (int f = 1; f < Mixer::kFadeFrames; ++f) ASSERT_LE(Left(out, f), Left(out, f - 1));
  EXPECT_FLOAT_EQ(Left(out, Mixer::kFadeFrames), 0.0f);
  EXPECT_TRUE(m.TakeEnded().empty());  // the fade does not end it a second time
}

TEST(MixerTest, StopBusLeavesOtherBuses) {
  Mixer m(kRate);
  auto clip = MakeClip(1000, [](int) { return 0.1f; });
  VoiceId music = m.Play(clip, AudioBus::Music, 1, true);
  VoiceId a = m.Play(clip, AudioBus::Sound, 1, true);
  VoiceId b = m.Play(clip, AudioBus::Sound, 1, false);
  m.StopBus(AudioBus::Sound);
  EXPECT_TRUE(m.IsPlaying(music));
  // Looping and one-shot voices are both stopped, and they are reported in the order they were
  // played.
  EXPECT_EQ(m.TakeEnded(), (std::vector<VoiceId>{a, b}));
}

TEST(MixerTest, PausedVoiceIsSilentAndKeepsItsPlace) {
  Mixer m(kRate);
  VoiceId id = m.Play(MakeClip(1000, [](int i) { return i / 1000.0f; }), AudioBus::Music, 1, false);
  Render(m, 100);
  m.SetPaused(id, true);
  auto out = Render(m, 300);
  // The clip holds 0.1 at this position, so a zero in the very first frame shows that the pause
  // takes effect at once.
  EXPECT_FLOAT_EQ(Left(out, 0), 0.0f);
  m.Advance(5000);
  EXPECT_TRUE(m.IsPlaying(id));
  EXPECT_TRUE(m.Info(id)->paused);
  EXPECT_DOUBLE_EQ(m.Info(id)->time, 100.0 / kRate);
  m.SetPaused(id, false);
  out = Render(m, Mixer::kFadeFrames + 1);
  // Checked kFadeFrames after resuming, when a gain ramp would be over; the sample index counts on
  // from 100, as neither the paused render nor Advance moved it.
  EXPECT_NEAR(Left(out, Mixer::kFadeFrames), (100 + Mixer::kFadeFrames) / 1000.0f, 1e-6);
}

TEST(MixerTest, MixSumsVoicesAndLimitsLoudOverlapsBelowFullScale) {
  auto clip = MakeClip(100, [](int) { return 0.3f; });
  float previous = 0;
  for (int voices = 1; voices <= 5; ++voices) {
    Mixer m(kRate);
    for (int i = 0; i < voices; ++i) m.Play(clip, AudioBus::Sound, 1, false);
    float out = Left(Render(m, 1), 0);
    // Up to the knee the sum must come through unchanged. Five voices add up to 1.5, which has to
    // be squeezed below 1 and still exceed the result for four.
    if (0.3f * voices <= Mixer::kKnee) {
      EXPECT_FLOAT_EQ(out, 0.3f * voices);
    }
    EXPECT_LT(out, 1.0f);
    EXPECT_GT(out, previous) << voices << " voices";  // louder stays louder
    previous = out;
  }
}

TEST(MixerTest, NullAndEmptyClips) {
  Mixer m(kRate);
  // A null clip yields id 0 and adds nothing to the ended list, which is checked below to hold
  // just the empty clip's id.
  EXPECT_EQ(m.Play(nullptr, AudioBus::Sound, 1, true), 0u);
  VoiceId empty = m.Play(MakeClip(0, [](int) { return 0.0f; }), AudioBus::Sound, 1, true);
  EXPECT_FALSE(m.IsPlaying(empty));  // a looping empty clip must not spin
  EXPECT_EQ(m.TakeEnded(), std::vector<VoiceId>{empty});
  EXPECT_FLOAT_EQ(Left(Render(m, 8), 0), 0.0f);
}
