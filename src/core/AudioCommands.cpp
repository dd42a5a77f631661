// The scenario runner's look at the sound: the music track, the mixer's music and sound
// volumes, and the ambient sources' volumes.
//   audio                         {"music":"TX_bgm","musicPlaying":true,"musicVolume":1,...}
//   expect-audio music-volume 0   fails unless the music bus is at that volume
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Gu_AudioManager.h"
#include "core/ScenarioCommands.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"

namespace {

// Six significant digits hide the noise of a float widened to double: 0.3f prints as 0.3, not
// 0.300000012.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Null means the failure is already recorded in the call, so a command only has to return false.
// The runtime is checked before the audio service is asked for.
AudioManager* RunningAudio(ScenarioCall& call) {
  if (!engine::Runtime::CurrentOrNull()) return call.Fail("the game is not running"), nullptr;
  AudioManager* audio = GameEntry::Audio();
  if (!audio) call.Fail("the audio service is not running");
  return audio;
}

// The ambient sources' volume when they all share one, else -1; none: -1 too.
double AmbientVolume(int* count) {
  Gu_AudioManager* ambient = GameEntry::GuAudio();
  double v = -1;
  *count = 0;
  if (!ambient) return v;
  for (engine::AudioSource* s : ambient->Sources()) {
    // The first source sets the value and a later one that differs turns it to -1. Volumes 0.5,
    // 0.5, 0.8 give 0.5, 0.5, -1, and another 0.8 differs from -1 too, so the mixed result stays.
    if (*count == 0) v = s->volume();
    else if (s->volume() != v) v = -1;
    ++*count;
  }
  return v;
}

bool Audio(ScenarioCall& call) {
  AudioManager* audio = RunningAudio(call);
  if (!audio) return false;
  engine::AudioSystem& kit = audio->Kit();
  int sources = 0;
  const double ambient = AmbientVolume(&sources);
  // A paused track counts as not playing. An ambientVolume of -1 is ambiguous by itself;
  // ambientSources tells no sources (0) from differing volumes.
  call.output = "{\"music\":" + JsonQuote(kit.musicName()) + ",\"musicPlaying\":" +
                (kit.IsMusicPlaying() && !kit.IsMusicPaused() ? "true" : "false") + ",\"musicVolume\":" +
                Number(audio->BGMVolume()) + ",\"soundVolume\":" + Number(audio->SoundVolume()) +
                ",\"ambientSources\":" + std::to_string(sources) + ",\"ambientVolume\":" + Number(ambient) + "}";
  return true;
}

bool ExpectAudio(ScenarioCall& call) {
  if (call.args.size() != 2) return call.Fail("usage: expect-audio music-volume|sound-volume|ambient-volume|music VALUE");
  AudioManager* audio = RunningAudio(call);
  if (!audio) return false;
  const std::string& what = call.args[0];
  const std::string& want = call.args[1];
  // The music is compared as text, so it is settled before the value is parsed as a number.
  if (what == "music") {
    const std::string have = audio->Kit().musicName();
    if (have != want) return call.Fail("expected the music " + want + ", playing is \"" + have + "\"");
    return true;
  }
  char* end = nullptr;
  const double expected = std::strtod(want.c_str(), &end);
  // No characters consumed means no number at all; a character left over rejects text such as
  // "0.5x".
  if (end == want.c_str() || *end) return call.Fail("expect-audio: " + want + " is not a number");
  double have = 0;
  if (what == "music-volume") {
    have = audio->BGMVolume();
  } else if (what == "sound-volume") {
    have = audio->SoundVolume();
  } else if (what == "ambient-volume") {
    int sources = 0;
    have = AmbientVolume(&sources);
    // Without this test an expected -1 would pass with no sources. With sources present, -1
    // matches volumes that differ.
    if (sources == 0) return call.Fail("expect-audio: there are no ambient sources");
  } else {
    return call.Fail("expect-audio: no value named " + what);
  }
  // The volumes are floats, so 0.3 reads back about 0.00000001 off; the tolerance absorbs that.
  if (std::fabs(have - expected) > 1e-4) return call.Fail("expected " + what + " " + want + ", it is " + Number(have));
  return true;
}

}  // namespace

SW_REGISTER_SCENARIO_COMMAND("audio", "audio", Audio);
SW_REGISTER_SCENARIO_COMMAND("expect-audio", "expect-audio music-volume|sound-volume|ambient-volume|music VALUE", ExpectAudio);
