// Music, sounds, volumes and end callbacks of the audio kit, silent under the dummy driver
// (engine/audio/AudioSystem.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  double Peak(int frames) {
    std::vector<float> out(std::size_t(frames) * 2);
    audio.Render(out.data(), frames);
    double peak = 0;
    for (float s : out) peak = std::max(peak, double(std::fabs(s)));
    return peak;
  }

  AudioSystem audio;
  std::vector<std::string> errors;
  Log::SinkHandle sink_;
};

}  // namespace

TEST_F(AudioSystemTest, DummyDriverOpensNoDeviceAndTimeStillPasses) {
  EXPECT_FALSE(audio.OpenDevice());
  EXPECT_FALSE(audio.HasDevice());
  audio.PlayMusic("TX_bgm", true);
  audio.Update(1.5);
  EXPECT_NEAR(audio.MusicTime(), 1.5, 1e-4);
  EXPECT_GT(Peak(4800), 0.01);  // the mix is still there to render
}

TEST_F(AudioSystemTest, MusicLoopsPausesAndEndsOnceOnThePump) {
  int began = 0, ended = 0;
  audio.PlayMusic("TX_bgm", true, [&] { ++began; }, [&] { ++ended; });
  EXPECT_EQ(began, 1);
  EXPECT_EQ(audio.musicName(), "TX_bgm");
  double length = audio.clips().Get("TX_bgm")->length();

  audio.Update(length + 2.0);  // wraps
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_NEAR(audio.MusicTime(), 2.0, 1e-3);

  audio.PauseMusic();
  audio.Update(5);
  EXPECT_TRUE(audio.IsMusicPaused());
  EXPECT_NEAR(audio.MusicTime(), 2.0, 1e-3);
  audio.ResumeMusic();
  audio.Update(1);
  EXPECT_NEAR(audio.MusicTime(), 3.0, 1e-3);

  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(ended, 0);  // callbacks wait for the pump
  audio.Update(0);
  audio.Update(1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(audio.musicName(), "");
}

TEST_F(AudioSystemTest, NewMusicReplacesTheOldAndAOneShotTrackEndsByItself) {
  std::vector<std::string> log;
  audio.PlayMusic("TX_bgm", true, {}, [&] { log.push_back("bgm ended"); });
  audio.PlayMusic("TX_Sn_LevelUp", false, [&] { log.push_back("levelup began"); },
                  [&] { log.push_back("levelup ended"); });
  audio.Update(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"levelup began", "bgm ended"}));
  audio.Update(5);
  EXPECT_EQ(log.back(), "levelup ended");
  EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioSystemTest, SoundEndCallbackFiresOnceAndMayPlayAgain) {
  int ends = 0;
  SoundPlayer second;
  SoundPlayer first = audio.PlaySound("TX_Sn_showPop", false, [&] {
    ++ends;
    second = audio.PlaySound("TX_Sn_rewardGet", false, [&] { ++ends; });
  });
  ASSERT_TRUE(first);
  audio.Update(0.05);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.Update(1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.StopSound(first);  // a player that has ended: nothing happens
  audio.StopSound(second);
  audio.Update(0);
  audio.Update(0);
  EXPECT_EQ(ends, 2);
}

TEST_F(AudioSystemTest, StopAllSoundLeavesTheMusic) {
  audio.PlayMusic("TX_bgm");
  SoundPlayer loop = audio.PlaySound("YX_Sn_Conveyor", true);
  audio.PlaySound("TX_Sn_orderFinish");
  EXPECT_EQ(audio.PlayingSounds(), (std::vector<std::string>{"YX_Sn_Conveyor", "TX_Sn_orderFinish"}));
  audio.Update(10);  // the loop goes on, the one-shot is over
  EXPECT_EQ(audio.PlayingSounds(), std::vector<std::string>{"YX_Sn_Conveyor"});
  audio.StopAllSound();
  EXPECT_FALSE(audio.IsPlaying(loop));
  EXPECT_TRUE(audio.PlayingSounds().empty());
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(AudioSystemTest, VolumesClampAndScaleWhatIsHeard) {
  audio.PlaySound("YX_Sn_Ambient", true);
  double full = Peak(48000);
  audio.SetSoundVolume(0.5f);
  Peak(1024);  // past the ramp
  double half = Peak(48000);
  // The ambient loop is 8 s, so the next second is other material: compare loosely.
  EXPECT_GT(half, 0.2 * full);
  EXPECT_LT(half, 0.8 * full);
  audio.SetSoundVolume(0);
  Peak(1024);
  EXPECT_EQ(Peak(4800), 0.0);

  struct Case { float set, expected; };
  for (const Case& c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.3f, 0.3f}, Case{NAN, 0.0f}}) {
    audio.SetMusicVolume(c.set);
    audio.SetSoundVolume(c.set);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), c.expected);
    EXPECT_FLOAT_EQ(audio.SoundVolume(), c.expected);
  }
}

TEST_F(AudioSystemTest, UnknownOrUnsafeClipLogsItsNameAndPlaysNothing) {
  audio.PlayMusic("TX_bgm");
  int calls = 0;
  for (const char* name : {"No_Such_Sound", "../Configs/x", ""}) {
    errors.clear();
    EXPECT_FALSE(audio.PlaySound(name, false, [&] { ++calls; }));
    audio.PlayMusic(name, true, [&] { ++calls; }, [&] { ++calls; });
    ASSERT_EQ(errors.size(), 2u) << name;
    EXPECT_NE(errors[0].find(std::string("\"") + name + "\""), std::string::npos) << errors[0];
  }
  audio.Update(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(audio.musicName(), "TX_bgm");  // a bad name does not silence the current track
  EXPECT_TRUE(audio.PlayingSounds().empty());
}

// Without a device, time that passes unobserved is paid to the mixer only when a voice could end
// or be let go. A system left alone must end every voice on the same pump, and hold the same
// music time, as one that is looked at after every pump (which pays at once).
TEST_F(AudioSystemTest, TimeOwedToTheMixerChangesNothingThatCanBeSeen) {
  AudioSystem watched;
  struct Run {
    AudioSystem& audio;
    bool look;
    std::vector<std::string> ends;
    int pump = 0;
    void Pump(double seconds) {
      audio.Update(seconds);
      ++pump;
      if (look) audio.IsMusicPlaying();
    }
    void Play(const char* clip, bool loop = false) {
      audio.PlaySound(clip, loop, [this, clip] { ends.push_back(std::string(clip) + "@" + std::to_string(pump)); });
    }
  };
  Run alone{audio, false}, looked{watched, true};
  std::vector<double> musicTimes[2];
  for (Run* r : {&alone, &looked}) {
    r->audio.PlayMusic("TX_bgm", true);
    r->Play("YX_Sn_Conveyor", true);
    for (int i = 0; i < 30; ++i) r->Pump(1.0 / 60);
    r->Play("TX_Sn_showPop");  // under looping voices only: nothing was due to end
    r->Play("TX_Sn_rewardGet");
    for (int i = 0; i < 20; ++i) r->Pump(1.0 / 60);
    r->audio.PauseMusic();
    for (int i = 0; i < 200; ++i) r->Pump(1.0 / 30);
    r->audio.ResumeMusic();
    r->audio.StopAllSound();  // the looping sound is let go on the next pump
    for (int i = 0; i < 100; ++i) r->Pump(1.0 / 60);
    musicTimes[r == &looked].push_back(r->audio.MusicTime());
  }
  ASSERT_EQ(alone.ends.size(), 3u);
  EXPECT_EQ(alone.ends, looked.ends);
  EXPECT_EQ(musicTimes[0], musicTimes[1]);
  EXPECT_TRUE(errors.empty());
}
