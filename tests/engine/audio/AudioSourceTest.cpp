// Scene audio sources: play, loop, volume, stop with their object (engine/audio/AudioSource.h).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// The audio system belongs to the runtime, so stepping the runtime also moves the voices on, and
// each test starts with a fresh one.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSystem& audio() { return runtime.System<AudioSystem>(); }
  Runtime runtime;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysAtItsOwnVolumeAndEndsWithItsClip) {
  auto* go = GameObject::Create("Tree");
  auto* source = go->AddComponent<AudioSource>("YX_Sn_TreeShake");
  audio().SetSoundVolume(0.2f);  // the kit's sound volume is not applied to sources
  source->SetVolume(0.7f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The voice is looked up by the source's player while it is still playing. The result can be
  // empty, hence the assertion before it is read.
  auto voices = audio().Info(source->player());
  ASSERT_TRUE(voices);
  EXPECT_EQ(voices->bus, AudioBus::Source);
  EXPECT_FLOAT_EQ(voices->volume, 0.7f);

  for (int i = 0; i < 30; ++i) runtime.Step(0.05);  // 1.5 s, longer than the clip
  EXPECT_FALSE(source->isPlaying());
  // A source whose clip has ended reports position 0, not the clip's length.
  EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, LoopGoesOnUntilItsObjectIsDeactivated) {
  auto* worker = GameObject::Create("Worker");
  auto* source = worker->AddComponent<AudioSource>("YX_Sn_Footstep");
  source->SetLoop(true);
  source->Play();
  // Three seconds pass, yet the position stays below 0.8 s because it wraps with the loop.
  for (int i = 0; i < 60; ++i) runtime.Step(0.05);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.8);

  source->Pause();
  // A paused source doesn't count as playing, though UnPause can take it up again. Deactivation
  // below ends the voice itself, and nothing is left in the list of sounds.
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());

  worker->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(audio().PlayingSounds().empty());
  source->Play();  // inactive: warns, plays nothing
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeItBecomesActive) {
  auto* holder = GameObject::Create("Ambient");
  // The object is inactive before the source is added, so playOnAwake and the loop are set by the
  // time it first becomes active.
  holder->SetActive(false);
  auto* source = holder->AddComponent<AudioSource>("YX_Sn_Ambient");
  source->playOnAwake = true;
  source->SetLoop(true);
  EXPECT_FALSE(source->isPlaying());
  holder->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // Disabling the component works like deactivating its object: the sound stops, and enabling
  // starts it again through playOnAwake.
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  // The player is copied out first because the source goes away with its object. The copy can
  // still be asked about afterwards.
  SoundPlayer player = source->player();
  GameObject::Destroy(holder);
  runtime.Step(0.02);
  EXPECT_FALSE(audio().IsPlaying(player));
}

TEST_F(AudioSourceTest, TemplateFieldsReachTheSource) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("sw_audio_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Prefabs");
  std::ofstream(dir / "Prefabs/Belt.json") << R"({ "name": "Belt", "components": [
    { "type": "AudioSource", "clip": "YX_Sn_Conveyor", "volume": 0.4, "loop": true, "playOnAwake": true } ] })";
  Resources::Get().SetRoot(dir);
  GameObject* belt = Resources::Get().Instantiate("Belt");
  // The template is needed only while it is being instantiated, so the directory can go before the
  // checks, and is removed even if one of them ends the test early.
  fs::remove_all(dir);
  ASSERT_NE(belt, nullptr);
  auto* source = belt->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), "YX_Sn_Conveyor");
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->isPlaying());
  // Reads the volume from the playing voice, which shows that the template's value was applied
  // before playOnAwake started the sound or passed on to it.
  EXPECT_FLOAT_EQ(audio().Info(source->player())->volume, 0.4f);
}
