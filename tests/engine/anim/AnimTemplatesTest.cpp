// The animation components as templates write them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test writes its own templates to a temporary directory and builds objects from them, so the
// JSON goes through the same loading path as a template on disk. The directory is removed when the
// test ends.
class AnimTemplatesTest : public ::testing::Test {
 protected:
  AnimTemplatesTest() {
    // The process ID and the test's name keep directories apart, so tests run in parallel don't
    // remove each other's files.
    dir = fs::temp_directory_path() / ("sw_anim_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "Prefabs");
    Resources::Get().SetRoot(dir);
  }
  ~AnimTemplatesTest() override { fs::remove_all(dir); }
  GameObject* Make(const std::string& name, const std::string& json) {
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before Instantiate reads it.
    std::ofstream(dir / "Prefabs" / (name + ".json")) << json;
    std::string error;
    GameObject* go = Resources::Get().Instantiate(name, nullptr, &error);
    // This only records the failure and null is still returned, so callers assert on the result
    // before they use it.
    EXPECT_NE(go, nullptr) << error;
    return go;
  }
  Runtime rt;
  fs::path dir;
};

}  // namespace

TEST_F(AnimTemplatesTest, AnimatorStatesParametersAndTransitions) {
  GameObject* go = Make("Airship", R"({ "name": "Airship", "components": [ { "type": "Animator",
      "states": [ { "name": "Idle", "length": 1, "loop": true, "speed": 0.5, "clip": "Hover" },
                  { "name": "Move", "length": 2, "loop": true,
                    "events": [ { "time": 0.5, "function": "Puff" } ] } ],
      "parameters": [ { "name": "Move", "type": "Trigger" } ],
      "transitions": [ { "from": "", "to": "Move",
                         "conditions": [ { "parameter": "Move", "mode": "If" } ] } ] } ] })");
  ASSERT_NE(go, nullptr);
  auto* anim = go->GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  rt.Step(0.1);
  // One frame of 0.1 s at speed 0.5 over a length of 1 s gives 0.05.
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.05f) << "the default state plays at its speed";
  // Idle names a clip, so its length is found under "Hover". Move names none and is found under
  // its state name below.
  EXPECT_EQ(anim->ClipLength("Hover"), 1.0f);
  int puffs = 0;
  anim->AddEventListener("Puff", [&](const AnimationEvent&) { ++puffs; });
  // The transition's empty "from" matches whichever state is current, so the trigger leads out of
  // Idle.
  anim->SetTrigger("Move");
  // Ten frames come to about 1 s of a 2 s state, which passes the event at 0.5 s once and doesn't
  // reach the loop's end.
  for (int i = 0; i < 10; ++i) rt.Step(0.1);
  EXPECT_EQ(anim->currentStateName(), "Move");
  EXPECT_EQ(puffs, 1);
  EXPECT_EQ(anim->ClipLength("Move"), 2.0f);
}

TEST_F(AnimTemplatesTest, ParticlesSkeletonAndCollider) {
  // With a rate of 0 the burst is the only source of particles, and a lifetime of 2 s keeps all
  // four alive through the one frame stepped below.
  GameObject* go = Make("Box", R"({ "name": "Box", "layer": 8, "components": [
      { "type": "ParticleSystem", "duration": 0.5, "loop": false, "burst": 4, "rateOverTime": 0,
        "startLifetime": 2, "playOnAwake": true },
      { "type": "SkeletonAnimation", "animations": { "RewardIdle": 1.2, "RewardTask": 0.9 },
        "startingAnimation": "RewardIdle", "startingLoop": true },
      { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2] } ] })");
  ASSERT_NE(go, nullptr);
  auto* ps = go->GetComponent<ParticleSystem>();
  auto* spine = go->GetComponent<SkeletonAnimation>();
  auto* box = go->GetComponent<BoxCollider>();
  ASSERT_TRUE(ps && spine && box);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->loop);
  rt.Step(0.1);
  EXPECT_EQ(ps->particleCount(), 4);
  EXPECT_EQ(spine->CurrentAnimation(), "RewardIdle");
  EXPECT_TRUE(spine->IsLooping());
  EXPECT_FLOAT_EQ(spine->AnimationDuration("RewardTask"), 0.9f);
  EXPECT_EQ(box->size, glm::vec3(2, 1, 2));
  // The object stands at the origin, so the bounds' centre equals the collider's own centre.
  EXPECT_EQ(box->bounds().center, glm::vec3(0, 0.5f, 0));

  // A starting animation that is not among the listed ones fails the whole template: no object
  // comes back, and the error names the field at fault.
  std::string error;
  std::ofstream(dir / "Prefabs" / "Bad.json")
      << R"({ "name": "Bad", "components": [ { "type": "SkeletonAnimation", "animations": { "A": 1 },
             "startingAnimation": "B" } ] })";
  EXPECT_EQ(Resources::Get().Instantiate("Bad", nullptr, &error), nullptr);
  EXPECT_NE(error.find("startingAnimation"), std::string::npos) << error;
}
