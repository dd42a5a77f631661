// The animator stand-in: states and clip lengths, Play and CrossFade, parameters and
// transitions, events at times, and the scene template form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    anim = go->AddComponent<Animator>();
    anim->AddState("Idle", 1.0f, true);
    anim->AddState("Shake", 0.5f);
    anim->AddEvent("Shake", 0.25f, "Hit");
    anim->AddEvent("Shake", 0.5f, "ShakeEnd");
    anim->AddEvent("Idle", 0.0f, "Loop");
    anim->AddEventListener("Hit", [this](const AnimationEvent&) { fired.push_back("Hit@" + Now()); });
    anim->AddEventListener("ShakeEnd", [this](const AnimationEvent&) { fired.push_back("ShakeEnd@" + Now()); });
    anim->AddEventListener("Loop", [this](const AnimationEvent&) { fired.push_back("Loop@" + Now()); });
  }
  std::string Now() { return std::to_string(int(std::lround(Time::time() * 100))); }
  void Frames(int n, double dt = 0.125) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }
  Runtime rt;
  GameObject* go = GameObject::Create("tree");
  Animator* anim;
  std::vector<std::string> fired;
};

}  // namespace

TEST_F(AnimatorTest, PlaysStatesAndFiresEventsAtTheirTimes) {
  EXPECT_EQ(anim->currentStateName(), "Idle") << "the first state is the default";
  EXPECT_EQ(anim->ClipLength("Shake"), 0.5f);
  EXPECT_EQ(anim->ClipLength("Nothing"), 0.0f);
  Frames(10);  // 1.25 s of a 1 s looping idle: its start event twice
  EXPECT_EQ(fired, (std::vector<std::string>{"Loop@13", "Loop@100"}));
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-5);
  fired.clear();

  anim->Play("Shake");
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Shake"));
  Frames(6);  // one-shot: each event once, then it holds its last frame
  EXPECT_EQ(fired, (std::vector<std::string>{"Hit@150", "ShakeEnd@175"}));
  EXPECT_EQ(anim->currentStateName(), "Shake");
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-5);

  anim->Play("Missing");
  EXPECT_EQ(anim->currentStateName(), "Shake") << "an unknown state changes nothing";
  anim->Play("Shake", 0, 0.6f);  // starts past the hit
  fired.clear();
  Frames(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"ShakeEnd@225"}));
}

TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilTheFadeEnds) {
  anim->CrossFade("Shake", 0.25f);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("Shake"));
  Frames(1);
  EXPECT_TRUE(anim->IsInTransition(0));
  Frames(1);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_EQ(anim->currentStateName(), "Shake");
  EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).name.empty());
  EXPECT_EQ(fired, (std::vector<std::string>{"Loop@13", "Hit@25"})) << "both states fire during the fade";
  anim->CrossFade("Idle", 0);
  EXPECT_EQ(anim->currentStateName(), "Idle") << "a zero fade switches at once";
}

TEST_F(AnimatorTest, TriggersAndParametersDriveTransitions) {
  anim->AddState("Move", 2.0f, true);
  anim->AddParameter("Move", AnimatorParameterType::Trigger);
  anim->AddParameter("Idle", AnimatorParameterType::Trigger);
  anim->AddParameter("Speed", AnimatorParameterType::Float);
  anim->AddParameter("Carrying", AnimatorParameterType::Bool);
  anim->AddParameter("Level", AnimatorParameterType::Int);
  anim->AddTransition({"", "Move", {{AnimatorConditionMode::If, "Move"}}});
  anim->AddTransition({"", "Idle", {{AnimatorConditionMode::If, "Idle"}}});
  anim->AddTransition({"Idle", "Shake",
                       {{AnimatorConditionMode::Greater, "Speed", 0.5f},
                        {AnimatorConditionMode::If, "Carrying"},
                        {AnimatorConditionMode::Equals, "Level", 3}}});
  anim->AddTransition({"Shake", "Idle", {}, true, 1.0f});

  anim->SetTrigger("Move");
  EXPECT_TRUE(anim->GetTrigger("Move"));
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Move");
  EXPECT_FALSE(anim->GetTrigger("Move")) << "a trigger is used up by its transition";
  Frames(3);
  EXPECT_EQ(anim->currentStateName(), "Move") << "any-state transitions do not re-enter";

  anim->SetTrigger("Idle");
  Frames(1);
  anim->SetFloat("Speed", 1);
  anim->SetBool("Carrying", true);
  anim->SetInteger("Level", 2);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Idle") << "every condition must hold";
  anim->SetInteger("Level", 3);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Shake");
  Frames(4);  // 0.5 s: the exit time brings it back
  EXPECT_EQ(anim->currentStateName(), "Idle");

  anim->SetTrigger("NotDeclared");  // a warning; nothing changes
  anim->SetBool("Move", true);      // wrong type: a warning; the trigger stays unset
  EXPECT_FALSE(anim->GetTrigger("Move"));
  EXPECT_EQ(anim->GetInteger("NotDeclared"), 0);
}

TEST_F(AnimatorTest, EventsMayChangeTheStateAndListenersEndWithTheirOwner) {
  anim->AddEventListener("Hit", [this](const AnimationEvent&) { anim->Play("Idle"); });
  auto* owner = GameObject::Create("owner");
  int ownedCalls = 0;
  anim->AddEventListener("Hit", [&](const AnimationEvent&) { ++ownedCalls; }, owner);
  anim->Play("Shake");
  Frames(4);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "ShakeEnd@50"), 0) << "the old state stops firing";
  EXPECT_EQ(ownedCalls, 1);
  GameObject::Destroy(owner);
  rt.Step(0);
  anim->Play("Shake");
  Frames(2);
  EXPECT_EQ(ownedCalls, 1);
}

TEST_F(AnimatorTest, DeactivationReturnsToTheDefaultState) {
  anim->Play("Shake");
  go->SetActive(false);
  Frames(2);
  go->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "Idle");
}


// Frames in which no transition can fire skip the check; each way the answer can change
// must still be seen on the frame it happens.
TEST_F(AnimatorTest, TransitionsFireOnTheFrameTheyCanAfterQuietFrames) {
  anim->AddParameter("Go", AnimatorParameterType::Bool);
  Frames(4);  // idle, no transitions
  anim->AddTransition({"Idle", "Shake", {{AnimatorConditionMode::If, "Go"}}});
  anim->AddTransition({"Shake", "Idle", {}, true, 1.0f});
  Frames(2);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetBool("Go", true);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Shake") << "a parameter set after quiet frames";
  anim->SetBool("Go", false);
  Frames(3);  // the 0.5 s shake is at its end after this frame's step
  EXPECT_EQ(anim->currentStateName(), "Shake");
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Idle") << "the check on the frame the exit time is reached";

  Frames(9);  // past the idle loop's first end, so nothing is left for idle to wait for
  anim->Play("Shake", 0, 1.0f);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Idle") << "a Play is a new state to check";

  Frames(3);
  anim->AddTransition({"Idle", "Shake", {}, true, 0.0f});
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Shake") << "a transition added after quiet frames";
}

// An animator that only moves its time on is left out of the frame's pass and paid its frames
// when read or changed: what it answers must be, to the bit, what a step each frame would give.
// "early" and "late" idle before and after a driver whose event reads them mid-pass (so early
// has had this frame's step and late not yet); the run is longer than the frames the pass keeps.
TEST(IdleAnimatorTest, ReadsAsIfAdvancedEachFrame) {
  Runtime rt;
  auto idle = [](const char* name) {
    auto* a = GameObject::Create(name)->AddComponent<Animator>();
    a->AddState(AnimatorState{"Spin", "Spin", 0.7f, true, 1.3f, {}});
    a->AddState("Other", 2.0f, true);
    return a;
  };
  Animator* early = idle("early");
  auto* driver = GameObject::Create("driver")->AddComponent<Animator>();
  Animator* late = idle("late");
  driver->AddState("Tick", 0.37f, true);
  driver->AddEvent("Tick", 0.2f, "Probe");
  std::vector<std::pair<float, float>> probes;  // early's and late's normalized time
  driver->AddEventListener("Probe", [&](const AnimationEvent&) {
    probes.emplace_back(early->GetCurrentAnimatorStateInfo().normalizedTime,
                        late->GetCurrentAnimatorStateInfo().normalizedTime);
  });

  // The eager step, for the expected values.
  struct Eager {
    double time = 0;
    float speed = 1;
    void Step(float dt, float stateSpeed) {
      const double to = time + static_cast<double>(dt) * speed * stateSpeed;
      time = std::max(time, to);
    }
    float Normalized(float length) const { return static_cast<float>(time / length); }
  };
  Eager e, l;
  std::vector<std::pair<float, float>> expectedProbes;
  bool lateFading = false;
  for (int frame = 1; frame <= 700; ++frame) {
    const double dt = 0.01 + 0.003 * (frame % 7);
    const std::size_t probesBefore = probes.size();
    rt.Step(dt);
    const float fdt = static_cast<float>(dt);
    e.Step(fdt, 1.3f);
    if (probes.size() > probesBefore) expectedProbes.emplace_back(e.Normalized(0.7f), l.Normalized(0.7f));
    l.Step(fdt, 1.3f);
    if (frame == 200) EXPECT_EQ(early->GetCurrentAnimatorStateInfo().normalizedTime, e.Normalized(0.7f));
    if (frame == 300) {  // frames owed from before are paid at the old speed
      early->SetSpeed(2.5f);
      e.speed = 2.5f;
    }
    if (frame == 450) {
      late->CrossFade("Other", 100.0f);  // the state faded from goes on from its time
      lateFading = true;
    }
  }
  ASSERT_TRUE(lateFading);
  EXPECT_EQ(early->GetCurrentAnimatorStateInfo().normalizedTime, e.Normalized(0.7f));
  EXPECT_EQ(late->GetCurrentAnimatorStateInfo().normalizedTime, l.Normalized(0.7f));
  EXPECT_EQ(late->GetNextAnimatorStateInfo().name, "Other");
  ASSERT_GT(probes.size(), 20u);
  EXPECT_EQ(probes, expectedProbes);
}
