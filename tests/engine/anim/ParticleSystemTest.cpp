// The particle-effect stand-in: play, stop, one-shot and looping cycles, particles born and
// dying, pausing, hand-run simulation and children.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Stops and clears the new effect before setting it up, so each test decides when it starts. The
  // defaults give one particle per 0.1 s frame, and a cone angle of 0 sends them straight along
  // the axis, which makes positions predictable.
  ParticleSystem* Make(GameObject* go) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop(false, true);
    ps->duration = 1;
    ps->rateOverTime = 10;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2;
    ps->coneAngle = 0;
    return ps;
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }
  Runtime rt;
  GameObject* go = GameObject::Create("fx");
};

}  // namespace

TEST_F(ParticleSystemTest, OneShotEmitsForItsDurationThenStopsWhenTheLastParticleDies) {
  ParticleSystem* ps = Make(go);
  ps->loop = false;
  ps->burst = 3;
  go->transform().SetPosition({1, 2, 3});
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 3 + 1) << "the burst and 0.1 s of emission";
  // Particles leave along the object's up axis.
  Frames(1);
  // A particle born in the first frame has age 0 at that frame's end. The second frame moves it 2
  // * 0.1 = 0.2 up, from y 2 to 2.2.
  const Particle& p = ps->particles().front();
  EXPECT_NEAR(glm::distance(p.position, glm::vec3(1, 2.2f, 3)), 0, 1e-4);
  EXPECT_NEAR(p.age, 0.1f, 1e-5);
  // Ten frames reach the duration of 1 s. With a lifetime of 0.5 s only the particles of the last
  // five frames remain, and the burst is long gone.
  Frames(8);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "its particles still live";
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(6);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 1.0f);
}

TEST_F(ParticleSystemTest, LoopingRestartsItsCycleAndStopEndsEmission) {
  ParticleSystem* ps = Make(go);
  ps->burst = 2;
  // With frames of 0.1 s no age falls right on 0.55, so rounding can't change the count. After 12
  // frames the particles born in frames 7 to 12 are alive.
  ps->startLifetime = 0.55f;
  ps->Play();
  Frames(12);
  EXPECT_NEAR(ps->time(), 0.2f, 1e-4);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 6 + 2) << "the last 0.55 s of emission, and the second cycle's burst";
  // A plain Stop lets living particles finish, and 0.6 s outlasts them all. The second argument
  // used further down removes them at once.
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  Frames(6);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, PausedOrScaledTimeAndSimulateByHand) {
  ParticleSystem* ps = Make(go);
  ps->Play();
  Frames(2);
  const int n = ps->particleCount();
  Time::SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(ps->particleCount(), n) << "scaled time stands still";
  // Simulate ignores the time scale, goes on from the current time and leaves the effect paused.
  // The time runs 0.2 + 0.3 here, then 0.1 from the unscaled frame below, which gives 0.6.
  ps->Simulate(0.3f, true, false);  // run by hand while paused
  EXPECT_EQ(ps->particleCount(), n + 3);
  EXPECT_TRUE(ps->isPaused());
  ps->useUnscaledTime = true;
  ps->Play();
  Frames(1);
  EXPECT_NEAR(ps->time(), 0.6f, 1e-4);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenAndDeactivationClears) {
  ParticleSystem* parent = Make(go);
  auto* child = GameObject::Create("child", &go->transform());
  ParticleSystem* sub = Make(child);
  parent->Play();
  EXPECT_TRUE(sub->isPlaying());
  // With false, neither call reaches the child, so it keeps emitting after its parent has stopped.
  parent->Play(false);
  parent->Stop(false);
  EXPECT_TRUE(sub->isEmitting());
  Frames(3);
  EXPECT_GT(sub->particleCount(), 0);
  go->SetActive(false);
  EXPECT_EQ(sub->particleCount(), 0);
  EXPECT_TRUE(sub->isStopped());
  // Reactivation alone doesn't resume a cleared effect. It starts again here because playOnAwake
  // is now set.
  sub->playOnAwake = true;
  go->SetActive(true);
  EXPECT_TRUE(sub->isPlaying());
}

TEST_F(ParticleSystemTest, AnEffectPlayedDuringTheAnimationPassAdvancesThereOnlyIfItComesLater) {
  // The pass goes by stopped effects without looking at them, yet one that an animator's
  // event starts still takes its first step in the same pass when it joined after the animator.
  ParticleSystem* early = Make(go);
  auto* anim = GameObject::Create("anim")->AddComponent<Animator>();
  anim->AddState("Idle", 1.0f, true);
  anim->AddEvent("Idle", 0.0f, "Go");
  ParticleSystem* late = Make(GameObject::Create("late"));
  for (ParticleSystem* ps : {early, late}) ps->burst = 2;
  anim->AddEventListener("Go", [&](const AnimationEvent&) {
    if (!late->isPlaying()) {
      early->Play(false);
      late->Play(false);
    }
  });
  Frames(1);
  EXPECT_NEAR(late->time(), 0.1f, 1e-6);
  EXPECT_EQ(late->particleCount(), 2 + 1);
  EXPECT_FLOAT_EQ(early->time(), 0.0f) << "it comes before the animator: from the next frame";
  EXPECT_EQ(early->particleCount(), 0);
  Frames(1);
  EXPECT_NEAR(early->time(), 0.1f, 1e-6);
  EXPECT_NEAR(late->time(), 0.2f, 1e-6);
  late->Pause(false);
  Frames(1);
  EXPECT_NEAR(late->time(), 0.2f, 1e-6) << "paused";
  // Play after a pause goes on from 0.2 instead of starting over.
  late->Play(false);
  Frames(1);
  EXPECT_NEAR(late->time(), 0.3f, 1e-6);
}
