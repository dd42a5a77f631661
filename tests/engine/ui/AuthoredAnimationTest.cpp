// Authored animations from a template: keyed tracks with eases, play/backwards/rewind/end,
// end callbacks, loops, time modes and the template's content errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/AuthoredAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

// "+N": rises 40 in 0.5 s (OutQuad) while its child's alpha goes 1 -> 0 (linear), on unscaled
// time; "Tick": scale 1 -> 1.6 -> 1, 0.18 s each way, scaled time, looping.
constexpr const char* kTemplate = R"({
  "name": "Label",
  "components": [{ "type": "AuthoredAnimation", "animations": [
    { "id": "AddMoneyAni", "unscaledTime": true, "tracks": [
      { "property": "position", "keys": [{ "time": 0, "value": [0, 5] }, { "time": 0.5, "value": [0, 45], "ease": "OutQuad" }] },
      { "property": "alpha", "target": "Text", "keys": [{ "time": 0, "value": 1 }, { "time": 0.5, "value": 0 }] } ] },
    { "id": "Tick", "loops": %LOOPS%, "loopType": "%LOOPTYPE%", "tracks": [
      { "property": "scale", "keys": [{ "time": 0, "value": 1 }, { "time": 0.18, "value": 1.6 }, { "time": 0.36, "value": 1 }] } ] },
    { "id": "Spin", "tracks": [{ "property": "rotation", "keys": [{ "time": 0, "value": 0 }, { "time": 1, "value": 90 }] }] }
  ] }],
  "children": [{ "name": "Text", "components": [{ "type": "CanvasGroup" }] }]
})";

// Loads animations the way a game does, from a template file on disk. Each test writes its JSON to
// a folder of its own, instantiates it and steps the runtime.
class AuthoredAnimationTest : public ::testing::Test {
 protected:
  // The process id and the test name keep test processes that run at the same time out of each
  // other's folders. Resources must point here before the first Make.
  AuthoredAnimationTest() {
    dir = fs::temp_directory_path() / ("sw_authored_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "Prefabs");
    Resources::Get().SetRoot(dir);
  }
  ~AuthoredAnimationTest() override { fs::remove_all(dir); }
  // Writes the same Label.json on each call, so the cache has to be cleared or a second call could
  // get the earlier content. The stream is a temporary: it is flushed and closed at the end of its
  // statement, before Instantiate reads the file. On bad content the result is null and error
  // holds the reason.
  GameObject* Make(const std::string& json, std::string* error = nullptr) {
    std::ofstream(dir / "Prefabs" / "Label.json") << json;
    Resources::Get().ClearCache();
    return Resources::Get().Instantiate("Label", nullptr, error);
  }
  // Fills in the two markers of the template; 7 and 10 are the lengths of the markers, which must
  // change along with them. LOOPS stands without quotes, so the number goes in as a JSON number.
  GameObject* MakeDefault(int loops = 1, const char* loopType = "Restart") {
    std::string json = kTemplate;
    json.replace(json.find("%LOOPS%"), 7, std::to_string(loops));
    json.replace(json.find("%LOOPTYPE%"), 10, loopType);
    std::string error;
    GameObject* go = Make(json, &error);
    // An ASSERT needs a function that returns void, so a failure here only gets recorded and the
    // next line has to cope with null.
    EXPECT_NE(go, nullptr) << error;
    anim = go ? go->GetComponent<AuthoredAnimation>() : nullptr;
    return go;
  }
  void Frames(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }
  // Looks the child up by name without checks, so it suits only objects made from the default
  // template.
  float Alpha(GameObject* go) { return go->transform().Find("Text")->gameObject().GetComponent<CanvasGroup>()->alpha(); }

  Runtime rt;
  fs::path dir;
  // Set by MakeDefault only. Objects built directly with Make leave it as it was.
  AuthoredAnimation* anim = nullptr;
};

TEST_F(AuthoredAnimationTest, TracksFollowTheirKeysAndEasesAndTheEndCallbackRunsOnce) {
  GameObject* go = MakeDefault();
  ASSERT_NE(anim, nullptr);
  int ended = 0;
  anim->OnEnd("AddMoneyAni", [&] { ++ended; });
  ASSERT_TRUE(anim->Restart("AddMoneyAni"));
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 5);  // the first frame at once
  // Half-way OutQuad gives 0.75, so y is 5 + 30 = 35, while the alpha key names no ease and runs
  // straight to 0.5.
  Frames(5);                                              // 0.25 s: half-way
  EXPECT_NEAR(go->transform().localPosition().y, 5 + 40 * Evaluate(Ease::OutQuad, 0.5f), 1e-3);
  EXPECT_NEAR(Alpha(go), 0.5f, 1e-3);
  Frames(6);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 45);
  EXPECT_FLOAT_EQ(Alpha(go), 0);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(anim->IsPlaying("AddMoneyAni"));
  // Further frames after the end must not call the end callback again.
  Frames(4);
  EXPECT_EQ(ended, 1);
}

TEST_F(AuthoredAnimationTest, BackwardsRewindAndEnd) {
  GameObject* go = MakeDefault();
  int ended = 0;
  anim->OnEnd("Spin", [&] { ++ended; });
  anim->Restart("Spin");
  // Spin turns 90 degrees in 1 s, so this stands at 45. Going back for 0.2 s leaves 0.3 s, which
  // is 27 degrees.
  Frames(10);  // 0.5 s
  anim->PlayBackwards("Spin");
  Frames(4);  // back 0.2 s
  EXPECT_NEAR(go->transform().localEulerAngles().z, 27, 1e-2);
  // 0.5 s back is more than the 0.3 s left, so the playhead stops at the start and play ends.
  Frames(10);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 0, 1e-3);
  EXPECT_FALSE(anim->IsPlaying("Spin"));
  EXPECT_EQ(ended, 0);  // reaching the start is no end
  // Works on an animation that is not playing: it jumps to the last key and runs the end callback.
  anim->End("Spin");
  EXPECT_NEAR(go->transform().localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(ended, 1);
  anim->Play("Spin");  // at its end: stays there
  EXPECT_FALSE(anim->IsPlaying("Spin"));
  anim->Rewind("Spin");
  EXPECT_NEAR(go->transform().localEulerAngles().z, 0, 1e-3);
  EXPECT_FALSE(anim->IsPlaying("Spin"));
  // An unknown id is reported by the return value.
  EXPECT_FALSE(anim->Play("Missing"));

  // Frames with nothing playing leave the component idle; each way to play wakes it.
  Frames(2);
  anim->Play("Spin");
  Frames(4);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 18, 1e-2);
  anim->End("Spin");
  Frames(2);
  // Starts from the end, where End left it: 0.2 s back is 0.8 s, so 72 degrees.
  anim->PlayBackwards("Spin");
  Frames(4);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 72, 1e-2);
}

// One row of the loop table: the template's loop settings, how long to play, and the scale and
// playing state expected then.
struct LoopCase {
  int loops;
  const char* type;
  double seconds;
  float scale;
  bool playing;
};

class AuthoredLoops : public AuthoredAnimationTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AuthoredLoops, LoopsRestartOrMirror) {
  const LoopCase c = GetParam();
  GameObject* go = MakeDefault(c.loops, c.type);
  anim->Restart("Tick");
  // Adding 0.5 rounds to the nearest frame count. A bare cast would drop a frame whenever the
  // division lands just under a whole number.
  Frames(static_cast<int>(c.seconds / 0.01 + 0.5), 0.01);
  EXPECT_NEAR(go->transform().localScale().x, c.scale, 5e-3) << c.loops << " " << c.type << " " << c.seconds;
  EXPECT_EQ(anim->IsPlaying("Tick"), c.playing);
}

// One loop of Tick lasts 0.36 s with its peak of 1.6 at 0.18 s. At 0.45 s a second loop is 0.09 s
// in, half-way up, so 1.3. At 0.80 s two loops (0.72 s) are over. At 3.78 s ten loops (3.6 s) have
// passed and the eleventh is at its peak, as is the mirrored loop at 0.54 s.
INSTANTIATE_TEST_SUITE_P(AuthoredAnimation, AuthoredLoops,
                         ::testing::Values(LoopCase{1, "Restart", 0.45, 1.0f, false},
                                           LoopCase{2, "Restart", 0.45, 1.0f + 0.6f * 0.09f / 0.18f, true},
                                           LoopCase{2, "Restart", 0.80, 1.0f, false},
                                           LoopCase{-1, "Restart", 3.78, 1.6f, true},
                                           LoopCase{2, "Yoyo", 0.54, 1.6f, true}));

TEST_F(AuthoredAnimationTest, TimeModesAndPlayOnEnable) {
  GameObject* go = MakeDefault();
  Time::SetTimeScale(0);
  anim->Restart("AddMoneyAni");  // unscaled: runs while paused
  anim->Restart("Spin");         // scaled: stands still
  Frames(10);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 45);
  EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, 0);
  // OpenUI below runs on scaled time and would never leave its first key with the clock stopped.
  Time::SetTimeScale(1);

  std::string error;
  // Built inactive, so that the enabling happens at a moment the test chooses.
  GameObject* pop = Make(R"({"name": "Pop", "active": false, "components": [{ "type": "AuthoredAnimation", "animations": [
      { "id": "OpenUI", "playOnEnable": true, "tracks": [{ "property": "scale", "keys": [{ "time": 0, "value": 0 }, { "time": 0.2, "value": 1 }] }] }]}]})",
                         &error);
  ASSERT_NE(pop, nullptr) << error;
  pop->SetActive(true);
  // No frame has run yet: enabling alone must apply the first key, or the object would show at
  // full size first.
  EXPECT_FLOAT_EQ(pop->transform().localScale().x, 0);
  Frames(5);
  EXPECT_FLOAT_EQ(pop->transform().localScale().x, 1);
}

TEST_F(AuthoredAnimationTest, ContentErrorsNameTheAnimation) {
  // Each pair is an animations array with one fault and a piece of text the error must contain: an
  // unknown property, keys out of time order, an unknown ease, a single number where position
  // takes two, a missing target and a loop count of zero.
  const std::pair<const char*, const char*> cases[] = {
      {R"([{ "id": "A", "tracks": [{ "property": "colour", "keys": [{ "time": 0, "value": 1 }] }] }])", "\"property\""},
      {R"([{ "id": "A", "tracks": [{ "property": "scale", "keys": [{ "time": 1, "value": 1 }, { "time": 0, "value": 2 }] }] }])", "time order"},
      {R"([{ "id": "A", "tracks": [{ "property": "scale", "keys": [{ "time": 0, "value": 1, "ease": "Wobble" }] }] }])", "Wobble"},
      {R"([{ "id": "A", "tracks": [{ "property": "position", "keys": [{ "time": 0, "value": 1 }] }] }])", "suits position"},
      {R"([{ "id": "A", "tracks": [{ "property": "scale", "target": "Nope", "keys": [{ "time": 0, "value": 1 }] }] }])", "\"Nope\""},
      {R"([{ "id": "A", "loops": 0, "tracks": [] }])", "loops"},
  };
  for (const auto& [animations, expected] : cases) {
    std::string error;
    GameObject* go = Make(std::string(R"({"name": "Bad", "components": [{ "type": "AuthoredAnimation", "animations": )") +
                              animations + "}]}",
                          &error);
    // Bad content must yield no object at all, not one with the faulty animation left out.
    EXPECT_EQ(go, nullptr) << animations;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

}  // namespace
